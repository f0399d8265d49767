// End to end: cadhost loads the panel probe, which builds named panels of a drawing made by ezdxf.
#include <gtest/gtest.h>
