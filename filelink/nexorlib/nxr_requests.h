// The requests of the NXR API: each checks its arguments and hands a procedure to the link thread.
#pragma once

#include "filelink/nexorlib/link_control.h"

namespace nexor {

// A caller's text in the system's code page. One that is missing or too long counts as empty.
std::string Narrow(const char16_t* text);

class NxrRequests {
 public:
  explicit NxrRequests(LinkControl& control) : control_(control) {}

  int32_t Transfer(int32_t handle, JobCode direction, uint16_t file_type, const char16_t* list,
                   const char16_t* destination, uint16_t transfer_kind);
  int32_t Append(int32_t handle, const char16_t* source, const char16_t* destination);
  int32_t Delete(int32_t handle, const char16_t* list);
  int32_t Move(int32_t handle, const char16_t* source, const char16_t* destination);
  int32_t MakeFolder(int32_t handle, const char16_t* path, const NXRDATETIME* time, uint8_t attributes);
  int32_t GetFileInfo(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info);
  int32_t SetFileInfo(int32_t handle, const NXRFILEINFO* info);
  int32_t GetDiskInfo(int32_t handle, char16_t drive, NXRDISKINFO* info);
  int32_t DateTime(int32_t handle, uint16_t type, NXRDATETIME* time);
  int32_t GetSystemInfo(int32_t handle, NXRSYSINFO* info);
  int32_t SendMessage(int32_t handle, const char16_t* text);
  int32_t Beep(int32_t handle);
  int32_t SendData(int32_t handle, DataTransmitHeader header, std::string_view name, const void* data, size_t length);
  int32_t WaitForCommand(int32_t handle, uint16_t* status, char16_t* text);

 private:
  using JobProcedure = bool (LinkSession::*)(const LinkJob&);

  int32_t SubmitJob(int32_t handle, JobProcedure procedure, LinkJob job);
  int32_t Submit(int32_t handle, FailureStage stage, std::function<bool(LinkEngine&)> exchange,
                 LinkStep step = LinkStep::kRequest);

  LinkControl& control_;
  // Of the last transfer; a delete goes by them.
  std::atomic<bool> overwrite_ = false;
  std::atomic<bool> subfolders_ = false;
};

}  // namespace nexor
