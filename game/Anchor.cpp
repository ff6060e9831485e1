namespace zumbrel { int gameLibraryAnchor = 0; }
