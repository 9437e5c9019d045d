/* The four entries of a cabinet's setup library, which "\Windows\wceload.exe" calls around the installation and the
 * removal of the package. SwuSetup.dll and MR4800Setup.dll export them. `parent` is a window, or 0. */
#ifndef CABSETUP_H_
#define CABSETUP_H_

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What the _Init entries return, and what the _Exit entries return. */
enum { SETUP_CONTINUE = 0, SETUP_CANCEL = 1 };
enum { SETUP_DONE = 0 };

/* Before any file of the package is written to `folder`. `first_call` is 1; `previously_installed` tells whether the
 * package is recorded as installed. */
int32_t Install_Init(uint32_t parent, int32_t first_call, int32_t previously_installed, const char16_t* folder);

/* After the files are in `folder` and the package is recorded, with the numbers of things that could not be made. */
int32_t Install_Exit(uint32_t parent, const char16_t* folder, uint16_t failed_folders, uint16_t failed_files,
                     uint16_t failed_keys, uint16_t failed_values, uint16_t failed_shortcuts);

/* Before and after the package's files are deleted from `folder`. */
int32_t Uninstall_Init(uint32_t parent, const char16_t* folder);
int32_t Uninstall_Exit(uint32_t parent);

#ifdef __cplusplus
}
#endif

#endif /* CABSETUP_H_ */
