#!/usr/bin/env python3
"""Run one command script through tavro20c and check its .expect file."""
import math
import re
import subprocess
import sys


def main():
    exe, script, expect = sys.argv[1], sys.argv[2], sys.argv[3]
    proc = subprocess.run([exe, "-T", script], capture_output=True, text=True,
                          timeout=600, errors="replace")
    out = proc.stdout + proc.stderr
    failures = []
    want_exit = 0
    for raw in open(expect, encoding="utf-8"):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        key, _, arg = line.partition(":")
        arg = arg.strip()
        if key == "exit":
            want_exit = int(arg)
        elif key == "contains":
            if arg not in out:
                failures.append(f"missing text: {arg!r}")
        elif key == "absent":
            if arg in out:
                failures.append(f"unexpected text: {arg!r}")
        elif key == "number":
            parts = arg.rsplit(None, 2)
            label, value = arg, None
            tol = 1e-6
            m = re.match(r"(.*?)\s+(\S+)(?:\s+(\S+))?$", arg)
            label, value = m.group(1), float(m.group(2))
            if m.group(3):
                tol = float(m.group(3))
            found = False
            for ol in out.splitlines():
                if label in ol:
                    rest = ol.split(label, 1)[1]
                    nm = re.search(r"[-+]?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?", rest)
                    if nm:
                        got = float(nm.group(0))
                        if math.isclose(got, value, rel_tol=tol, abs_tol=tol):
                            found = True
                            break
            if not found:
                failures.append(f"no line '{label}' with value {value} (tol {tol})")
        elif key == "message":
            if not re.search(r"\[Error Code:\s*%s\]|Error Code:\s*%s\b|\bmessage %s\b" % (arg, arg, arg), out):
                failures.append(f"message {arg} not reported")
        else:
            failures.append(f"unknown check {key!r}")
    if proc.returncode != want_exit:
        failures.append(f"exit status {proc.returncode}, expected {want_exit}")
    if failures:
        print(out)
        for f in failures:
            print("FAILED:", f)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
