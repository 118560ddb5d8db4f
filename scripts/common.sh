# Shell functions of the project's scripts (sourced, not run).

# The cores a build may use: nproc follows the CPU affinity, a cgroup quota can lower it.
ve_jobs() {
  local jobs quota period quota_cores
  jobs=$(nproc)
  if read -r quota period 2>/dev/null </sys/fs/cgroup/cpu.max && [ "$quota" != max ]; then
    quota_cores=$(( (quota + period - 1) / period ))
    [ "$quota_cores" -lt "$jobs" ] && jobs=$quota_cores
  fi
  echo "$jobs"
}

# Starts Xvfb with the screen geometry (e.g. 1280x1024x24) on the first free display from
# :90 on, exports DISPLAY and sets xvfb_pid; returns non-zero when none would start.
ve_start_xvfb() {
  local n
  xvfb_pid=""
  for n in $(seq 90 120); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    # Ready once its socket is there; a server that died (display taken) tries the next number.
    for _ in $(seq 100); do
      [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then export DISPLAY=":$n"; return 0; fi
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  return 1
}
