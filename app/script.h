#pragma once
// The headless runner's script: one command a line, turned into per-tick
// commands of the same loop the window runs. A failed check or a bad line
// stops the run with an error naming the line.

#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "engine/engine.h"

namespace app {

// Splits a line into words; double quotes keep spaces ("Gameplay 1") and
// \" or \\ inside quotes stand for themselves. Fails on an open quote.
// A '#' outside quotes starts a comment.
engine::Result<std::vector<std::string>> splitWords(const std::string& line);

// `text` with control characters written as \n, \t, \r or \xNN, so that
// what a script or the store holds cannot move the terminal's cursor.
std::string printable(std::string_view text);

class ScriptRunner {
 public:
  using Screenshot = std::function<engine::Status(const std::string& file)>;
  ScriptRunner(engine::Engine& engine, Screenshot screenshot = {});

  // Runs every line; stops at the first failure or at `quit`.
  engine::Status run(std::istream& in, const std::string& name);
  bool quitRequested() const { return quit_; }

  // The help text listing the commands.
  static const char* help();

 private:
  engine::Status execute(const std::vector<std::string>& w);
  engine::Status expect(const std::vector<std::string>& w);
  void ticks(int64_t n);
  engine::Status walkTo(const std::string& name);
  engine::Status driveTo(const std::string& name);

  engine::Engine& engine_;
  Screenshot screenshot_;
  bool quit_ = false;
};

}  // namespace app
