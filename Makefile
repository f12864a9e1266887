# Set-up, build and test on a Debian machine. See README.md.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
TSAN    ?= build-tsan
FUZZ    ?= build-fuzz
# Seconds of fuzzing per reader; FUZZ_TOTAL, when given, is shared out evenly
# among the FUZZ_TARGETS. Starting a target and loading its corpus take about
# a second and a half more, so .ci/run gives 240 s to stay within five minutes.
FUZZ_TIME ?= $(if $(FUZZ_TOTAL),$(shell expr $(FUZZ_TOTAL) / $(words $(FUZZ_TARGETS))),60)

.PHONY: deps build test sanitize tsan fuzz bench shots shot-xvfb demo tables run clean

deps:
	@./scripts/install-deps.sh

# Configuring needs the packages: after deps also under make -j.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 300

$(ASAN)/build.ninja: | deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARKO_SANITIZE=ON -DVARKO_BENCH=OFF

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest -j $(JOBS) --output-on-failure --timeout 600

$(TSAN)/build.ninja: | deps
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARKO_TSAN=ON -DVARKO_BENCH=OFF

# The tests of the code that runs on several threads, under ThreadSanitizer:
# the executables that hold them and the test suites to run (one process per
# test, as ctest runs them). A new suite of threaded code is added here.
# A local thread object destroyed while its Run still runs breaks the thread
# contract on purpose (its destructor must wait): that test is left out.
TSAN_TARGETS ?= core_tests distributions_tests tasks_tests net_tests criteria_normality_tests criteria_lists_tests models_statistics_tests
TSAN_SUITES  ?= ^(ThreadTest|RegistryTest|DistrManagerThreads|Sync|LogTest|Rng[A-Za-z]*|EventDispatcher|GuiDelivery|TaskJob|ActionButtonClick|Task|TaskThread[A-Za-z]*|TaskGeneratorThreads|TaskMathThreads|TaskJobManager|TaskSim[A-Za-z]*|Net[A-Za-z]*|ShapiroWilkRoyston|NormalScores|SemCriterionStudy|TsmCriterionThreads|RegisteredCriteriaListThreads)\.
TSAN_EXCLUDE ?= ^ThreadTest\.ALocalObjectOutlivesItsThread$$

tsan: deps $(TSAN)/build.ninja
	cmake --build $(TSAN) -j $(JOBS) --target $(TSAN_TARGETS)
	cd $(TSAN) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
		ctest -j $(JOBS) --output-on-failure --timeout 600 -R '$(TSAN_SUITES)' -E '$(TSAN_EXCLUDE)'

$(FUZZ)/build.ninja: | deps
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DVARKO_FUZZ=ON -DVARKO_BENCH=OFF

# The readers of outside input under libFuzzer with the sanitizers, FUZZ_TIME
# seconds each. New inputs go to $(FUZZ)/corpus; the seeds in fuzz/corpus
# stay as they are. Each runs in $(FUZZ)/work, where the readers' log and
# any crashing input land.
FUZZ_TARGETS ?= model_file model_data sample_text sample_binary sample_xml parameter_set law_text formula \
	quantiles_table composite_laws_table composite_limit_table settings settings_file checkpoint net_frames \
	net_handshake grid_clipboard graph_settings text_lines
fuzz: deps $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@mkdir -p $(FUZZ)/work && for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(FUZZ)/corpus/$$t && \
	    (cd $(FUZZ)/work && $(abspath $(FUZZ))/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_TIME) -timeout=10 \
	        -rss_limit_mb=2048 -print_final_stats=1 $(abspath $(FUZZ))/corpus/$$t $(CURDIR)/fuzz/corpus/$$t) || exit 1; \
	done

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# Pictures of every window the window tests drive, in $(BUILD)/shots (the
# other tests ignore the variable).
SHOTS   ?= $(abspath $(BUILD))/shots
shots: build
	rm -rf $(SHOTS) && mkdir -p $(SHOTS)
	cd $(BUILD) && VARKO_SHOT_DIR=$(SHOTS) ctest -j $(JOBS) --output-on-failure --timeout 300
	@echo "$$(ls $(SHOTS) | wc -l) pictures in $(SHOTS)"

# The program on a virtual X server, started as "make run" starts it: a
# picture of the screen in $(BUILD)/shots/xvfb-main.png, then closed through
# its menu (the CTest test labelled "xvfb" does the same).
shot-xvfb: build
	./scripts/shot-xvfb.sh $(BUILD)

# The window layer's demo form on the display, one control of each kind, for
# a person to try (without a display it says so and fails).
demo: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target varko-toolkit-demo
	$(BUILD)/ui/toolkit/varko-toolkit-demo

# Simulates the percentage-point tables into quantiles/, one file per family.
# PATTERN selects criteria by name ("*" for any characters); finished rows
# are kept in $(BUILD)/tables-rows, so a stopped run goes on where it was.
PATTERN ?= *
# Rows stop here even when their 5% points are not yet within 0.5%.
TABLE_REPLICATIONS ?= 160000
tables: build
	$(BUILD)/tools/tables/varko-tables --rules tools/tables/nulls.txt --rows $(BUILD)/tables-rows \
		--out quantiles --pattern '$(PATTERN)' --max-replications $(TABLE_REPLICATIONS)

# The workbench on the display, run in the build folder, where "quantiles"
# and "NPCD.xml" lie and where it keeps "kest.ini" and "main.log" (without a
# display it says so in one line and fails).
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target varko
	cd $(BUILD) && ./varko

clean:
	rm -rf $(BUILD) $(ASAN) $(TSAN) $(FUZZ)
