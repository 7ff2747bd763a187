# Environment for running sanitizer builds; sourced by sanitize.sh and fuzz.sh.
#
# The GL driver is loaded by SDL with dlopen and unloaded again before the
# process ends; LeakSanitizer then finds the driver's per-process state with
# no module left to name it by, and reports it as leaked. Loading the driver
# libraries up front keeps them mapped, so their state stays reachable. What
# system libraries still leak is suppressed by library name
# (tests/sanitizer/lsan_suppressions.txt); a leak with none of them on its
# stack is still reported.
multiarch=$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
preload=()
for lib in "/usr/lib/$multiarch/dri/swrast_dri.so" "/lib/$multiarch/libEGL_mesa.so.0" \
           "/lib/$multiarch/libGLX_mesa.so.0" "/lib/$multiarch/libGL.so.1"; do
  if [ -e "$lib" ]; then preload+=("$lib"); fi
done
export LD_PRELOAD="${preload[*]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan_suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
if [ -n "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH=$symbolizer; fi
