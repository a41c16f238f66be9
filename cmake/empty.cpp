// Lets a layer that has no sources yet still be a static library.
