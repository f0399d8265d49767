// Gives a shared precompiled header a translation unit of its own.
