/* Prints the labels that the laser reader reads: read_labels [COUNT] */
#include <scanhal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  /* Text that is not a number gives 0, so the loop is skipped. */
  int wanted = argc > 1 ? atoi(argv[1]) : 1;

  int32_t result = OBROpen(0, 0);
  while (result == 0 && wanted > 0) {
    uint8_t data[OBR_DATA_SIZE];
    int32_t code = OBR_NONE;
    int32_t length = 0;
    result = OBRGets(data, &code, &length);
    if (code == OBR_NONE) {
      /* No label yet: pause between polls, without counting this one. */
      usleep(50 * 1000);
    } else {
      /* The length bounds the print, so the data needs no terminating zero. */
      printf("symbology 0x%X: %.*s\n", code, length, data);
      --wanted;
    }
  }
  OBRClose();

  if (result != 0) fprintf(stderr, "the reader answers 0x%08X\n", result);
  return result != 0;
}
