# Start-up of every Python checker a test runs (the ezdxf, olefile and shapely scripts), found
# through the PYTHONPATH the test programs are given.
#
# ezdxf imports matplotlib when it is itself imported, only to offer its drawing back end and font
# metrics, which no check here uses. That import is half of every checker's start-up, and the suite
# starts checkers well over a thousand times. Marked absent, ezdxf takes the path it takes on a
# machine without matplotlib (scripts/install-deps installs none), so a check reads the same here
# and on a clean machine.
import sys

sys.modules["matplotlib"] = None
