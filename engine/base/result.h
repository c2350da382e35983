#pragma once
// A value or an error text. Bad outside data (scene files, stores, scripts)
// comes back as an error naming the file, the path and what was expected;
// it never asserts.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
  std::string message;
};

template <typename T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() {
    assert(ok() && "Result::value called on an error; test ok() first.");
    return std::get<0>(v_);
  }
  const T& value() const {
    assert(ok() && "Result::value called on an error; test ok() first.");
    return std::get<0>(v_);
  }
  T* operator->() { return &value(); }
  T& operator*() { return value(); }

  const std::string& error() const {
    assert(!ok() && "Result::error called on a value; test ok() first.");
    return std::get<1>(v_).message;
  }

 private:
  std::variant<T, Error> v_;
};

// For operations that only succeed or fail.
struct Done {};
using Status = Result<Done>;
inline Status success() { return Done{}; }

}  // namespace engine
