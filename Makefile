# Shortcuts for ./build.sh, which does the work (and installs what is missing).
.PHONY: run test bench
run:
	./build.sh run $(ARGS)
test:
	./build.sh test
bench:
	./build.sh bench
