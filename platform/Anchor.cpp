namespace zumbrel { int platformLibraryAnchor = 0; }
