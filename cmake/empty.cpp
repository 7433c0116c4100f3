// Keeps a layer library buildable while it has no source of its own.
