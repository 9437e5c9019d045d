// Where the three deliverables that compile the engine differ, and what the engine knows of the terminal's models.
#pragma once

#include <span>
#include <string_view>

#include "filelink/engine/end_status.h"
#include "platform/files/file.h"

namespace nexor {

enum class Model : uint8_t { kUnknown, kQL458, kQL436, kQL489, kQL412, kQL463, kQM025, kQL477, kQM047, kQM063 };

struct LinkModelRow {
  std::string_view digits;
  std::string_view target_text;
  // The folders that stand for the drives.
  std::u16string_view d_japanese;
  std::u16string_view d;
  std::u16string_view e_japanese;
  std::u16string_view e;
  std::u16string_view f;
};

const LinkModelRow& RowOf(Model model);

os::Result<os::File> CreateAlways(os::Path path);

inline constexpr std::array<std::u16string_view, 1> kFlashDiskOnly{u"\\FlashDisk"};

struct EngineBuild {
  Model model = Model::kUnknown;

  bool has_data_transmit = false;
  bool repeats_identification = false;  // until the peer has answered it well
  bool has_folder_entries = false;      // a transfer may announce a folder, which carries no data

  // Folders in the root that are never made for a received file: it would lie in memory instead of on that store.
  std::span<const std::u16string_view> stores = kFlashDiskOnly;
  os::Result<os::File> (*create_file)(os::Path) = CreateAlways;

  uint16_t serial_open_failure = status::kClientCannotOpenPort;
  bool evicts_desktop_sync = true;  // when it holds the serial port
  bool reopens_serial_port = true;  // when the carrier had to be waited for
  bool queries_irda_selector = true;
};

}  // namespace nexor
