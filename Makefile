# The two entry points: `make run` plays the game, `make test` runs every test.
# Both install the Debian packages they need when any is missing.

PACKAGES := cmake ninja-build g++ pkg-config \
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libsqlite3-dev \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core \
  libglm-dev libbullet-dev

.PHONY: deps run test bench

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  sudo=; [ "$$(id -u)" -ne 0 ] && sudo=sudo; \
	  echo "installing:" $$missing; \
	  $$sudo apt-get update && $$sudo DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

run: deps
	cmake --preset release
	cmake --build --preset release --target rooster
	./build/release/app/rooster $(ARGS)

test: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: deps
	cmake --preset release
	cmake --build --preset release
	for b in build/release/bench/bench_*; do $$b; done
