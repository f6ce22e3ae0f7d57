#!/usr/bin/env bash
# Starts the GUI program under Xvfb, checks that it comes up and keeps running,
# and keeps a screenshot of the screen as an artefact.
set -u
exe=$1; out=$2
mkdir -p "$out"
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 1; }
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$0" & pid=$!
  sleep 3
  if ! kill -0 $pid 2>/dev/null; then wait $pid; echo "tavro20 exited early ($?)"; exit 1; fi
  command -v import >/dev/null && import -window root "$1/start.png" 2>/dev/null
  kill $pid; wait $pid 2>/dev/null
  exit 0' "$exe" "$out"
