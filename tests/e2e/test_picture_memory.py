"""Big pictures cost little memory: the drop window showing a 300-frame 1280 x 960 GIF or a
4000 x 3000 JPEG (at 96 DPI, and the GIF at 288 DPI, where its frames meet their budget), and
the picture page previewing them, each stays within 32 MB of the same with a small still; and
previewing the still again after them gives their memory back. picture_memory.py draws the
pictures and reads the private bytes; scripts/bench.sh prints the same figures as ratios."""
import os

import picture_memory as pm
from harness import check

GIVEN_BACK = 4 * pm.MB  # what the big pictures may leave behind once the still shows again


def test_big_pictures_stay_within_32_mb_of_a_still(env):
    pictures = pm.make_pictures(os.path.join(env.build_dir, "memory-pictures"))
    results = pm.measure(env, pictures)
    for name, used, base in results:
        print("  %s: %+.1f MB" % (name, (used - base) / pm.MB))
        limit = GIVEN_BACK if name == "preview-still-after-them" else pm.LIMIT
        check(used - base <= limit, "%s takes %.1f MB more than the small still (limit %.0f MB)"
              % (name, (used - base) / pm.MB, limit / pm.MB))
    check(len(results) == 6, "measured %d cases" % len(results))
