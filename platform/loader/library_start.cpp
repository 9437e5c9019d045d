extern "C" const int kLibraryStart = 0;
