"""Opens every ".dxf" file of a folder with ezdxf and prints, one line each, the files it refuses
and why (nothing when it opens them all)."""
import os
import sys

import logging

import ezdxf

logging.disable(logging.CRITICAL)  # what ezdxf mends and tells as it reads is no refusal

folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    if not name.endswith(".dxf"):
        continue
    try:
        ezdxf.readfile(os.path.join(folder, name))
    except Exception as e:  # ezdxf's refusals have several classes
        print(f"{name}: {type(e).__name__}: {e}".replace("\n", " ")[:300])
