// Gives the precompiled GoogleTest headers a translation unit of their own.
