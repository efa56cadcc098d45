# Sourced by the shell tests: the tests' time factor (WL_TEST_TIME_FACTOR, 1 unless set to a number
# above 0) applied to a ceiling, a count of tries or seconds, as the C++ tests' waits apply it.
scaled() {
  awk -v n="$1" -v f="${WL_TEST_TIME_FACTOR:-1}" 'BEGIN { if (!(f + 0 > 0)) f = 1; printf "%d\n", n * f + 0.5 }'
}
