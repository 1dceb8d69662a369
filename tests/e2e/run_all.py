#!/usr/bin/env python3
"""Runs every test_* function of tests/e2e/test_*.py against the built program.

Each test gets a harness.Env; whatever it started is stopped after it, pass or fail."""
import argparse
import glob
import importlib.util
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/win")
    ap.add_argument("-k", default="", help="run only tests whose name holds this text")
    args = ap.parse_args()
    passed = failed = 0
    why = []  # one line per failed test, printed again at the end
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "test_*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        found = importlib.util.spec_from_file_location(name, path)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        for fn_name in sorted(n for n in dir(module) if n.startswith("test_")):
            full = "%s.%s" % (name, fn_name)
            if args.k and args.k not in full:
                continue
            env = harness.Env(args.build)
            start = time.time()
            try:
                getattr(module, fn_name)(env)
                passed += 1
                print("[  PASS  ] %s (%.1f s)" % (full, time.time() - start), flush=True)
            except Exception:  # a failing test must not stop the others
                failed += 1
                print("[  FAIL  ] %s" % full, flush=True)
                traceback.print_exc()
                last = traceback.format_exc().strip().splitlines()[-1]
                why.append("[  FAIL  ] %s: %s" % (full, last[:300]))
            finally:
                env.cleanup()
    for line in why:
        print(line)
    print("e2e: %d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
