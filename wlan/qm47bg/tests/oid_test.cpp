// Queries and sets that stand by themselves.

#include "wlan/qm47bg/tests/wlan_unit.h"

namespace wlan_test {
namespace {

using Oids = WlanUnit;

constexpr Oid kPassThrough = 0xFF010204;

TEST_F(Oids, DescribeTheAdapter) {
  const std::pair<Oid, std::string> kAnswers[] = {
      {OID_GEN_VENDOR_ID, "00A0C602"},
      {OID_GEN_DRIVER_VERSION, "0105"},
      {OID_GEN_VENDOR_DRIVER_VERSION, "00100105"},
      {OID_GEN_LINK_SPEED, "10270000"},
      {OID_GEN_HARDWARE_STATUS, "00000000"},
      {OID_GEN_CURRENT_PACKET_FILTER, "09000000"},
      {OID_GEN_XMIT_OK, "0000000000000000"},
      {OID_802_11_SSID, ""},
      {OID_802_11_RSSI, "A6FFFFFF"},
      {OID_802_11_NETWORK_TYPES_SUPPORTED, "0100000001000000"},
      {OID_802_11_SUPPORTED_RATES, "02040B160C1218243048606C"},
      {OID_802_11_DESIRED_RATES, "0001"},
      {OID_802_11_TX_POWER_LEVEL, "0F000000"},
      {OID_802_11_FRAGMENTATION_THRESHOLD, "22090000"},
      {OID_VENDOR_POWER_MODE_LEVEL, "B5FFFFFF"},
  };
  Run([&] {
    os::Buffer buffer(400, 0xEE);
    for (const auto& [oid, expected] : kAnswers) {
      const Answer answer = Query(oid, buffer);
      EXPECT_EQ(answer ? os::ToHex(os::Bytes(buffer).first(answer.size)) : "refused", expected) << std::hex << oid;
    }
    for (const auto& [oid, size] : {std::pair{OID_GEN_SUPPORTED_LIST, 304u},
                                    {OID_GEN_SUPPORTED_GUIDS, 84u},
                                    {OID_GEN_VENDOR_DESCRIPTION, 43u},
                                    {OID_VENDOR_GET_LOG, 76u}}) {
      EXPECT_EQ(Query(oid, buffer).size, size);
    }
  });
}

TEST_F(Oids, RefuseWhatDoesNotFit) {
  using enum Status;
  enum Kind { kQuery, kSet };
  const struct {
    Kind kind;
    Oid oid;
    const char* start;
    size_t size;
    Status status;
    uint32_t needed = 0;
  } kCases[] = {
      {kQuery, OID_GEN_SUPPORTED_LIST, "", 303, kBufferTooShort, 304},
      {kQuery, OID_GEN_XMIT_OK, "", 6, kBufferTooShort, 8},
      {kQuery, OID_802_11_SSID, "", 35, kInvalidLength, 36},
      {kQuery, OID_802_11_RTS_THRESHOLD, "", 0, kInvalidLength, 4},
      {kQuery, OID_802_11_BSSID, "", 6, kAdapterNotReady},
      {kQuery, OID_PNP_QUERY_POWER, "03", 4, kNotSupported},
      {kQuery, 0xFF010223, "", 19, kInvalidLength, 20},
      {kQuery, 0xFF01020F, "0000000008", 19, kInvalidLength, 20},
      {kQuery, 0xFF010211, "", 8, kNotSupported},
      {kQuery, kPassThrough, "19001100", 16, kInvalidLength, 17},
      {kQuery, kPassThrough, "1900010C", 4000, kInvalidLength},
      {kQuery, kPassThrough, "15", 31, kInvalidLength, 32},
      {kSet, 0xFF030029, "", 4, kInvalidOid},
      {kSet, OID_GEN_CURRENT_PACKET_FILTER, "21", 4, kNotSupported},
      {kSet, OID_GEN_CURRENT_PACKET_FILTER, "01", 5, kInvalidLength, 4},
      {kSet, OID_802_3_MULTICAST_LIST, "", 7, kInvalidLength},
      {kSet, OID_802_3_MULTICAST_LIST, "", 33 * 6, kInvalidData},
      {kSet, OID_802_11_SSID, "21", 36, kInvalidData},
      {kSet, OID_802_11_ADD_WEP, "110000000400000005", 17, kInvalidData},
      {kSet, OID_802_11_ADD_WEP, "11000000000000000D", 17, kInvalidData},
      {kSet, OID_802_11_REMOVE_WEP, "04", 4, kInvalidData},
      {kSet, OID_802_11_ADD_KEY, "", 24, kInvalidLength, 40},
      {kSet, OID_802_11_ADD_KEY, "410000000000000020", 64, kInvalidData, 72},
      {kSet, OID_802_11_ADD_KEY, "200000000000000020", 48, kInvalidData},
      {kSet, OID_802_11_ADD_KEY, "250000000900000005", 37, kInvalidData},
      {kSet, OID_802_11_ADD_KEY, "400000000000004020", 64, kInvalidData},
      {kSet, OID_802_11_ASSOCIATION_INFORMATION,
       "00000000000000000000000000000000"
       "08000000FCFFFFFF",
       48, kInvalidData},
      {kSet, OID_802_11_AUTHENTICATION_MODE, "02", 4, kNotSupported},
      {kSet, OID_802_11_AUTHENTICATION_MODE, "04", 4, kNotSupported},
      {kSet, OID_802_11_ENCRYPTION_STATUS, "06", 4, kNotSupported},
      {kSet, OID_802_11_ENCRYPTION_STATUS, "03", 4, kInvalidData},
      {kSet, OID_802_11_TEST, "0000000003", 28, kInvalidData},
      {kSet, 0xFF010209, "0000000009", 8, kFailure},
      {kSet, 0xFF01020F, "00000000FF0F", 5000, kInvalidData},
      {kSet, 0xFF010211, "0000000003", 8, kInvalidData},
  };
  Sim("wlan set wpa 0");
  Sim("wlan set region 0x31");
  Run([&] {
    for (const auto& request : kCases) {
      os::Buffer data = Padded(request.start, request.size);
      const Answer answer = request.kind == kQuery ? Query(request.oid, data)
                                                   : uio_->Set(QM47BG_ADAPTER_NAME, request.oid, os::Bytes(data));
      EXPECT_EQ(std::pair(answer.status, answer.needed), std::pair(request.status, request.needed))
          << std::hex << request.oid << " " << request.start;
    }
    EXPECT_EQ(Codes(), "");
  });
}

TEST_F(Oids, ReachTheFirmwareAndReadBack) {
  const struct {
    Oid oid;
    std::string data, command, asked;
  } kCases[] = {
      {OID_GEN_CURRENT_PACKET_FILTER, "0F000000", "40 [12] 0301", "00000000"},
      {OID_802_3_MULTICAST_LIST, "01005E000001", "16 [204] 0100010001005E000001", "000000000000"},
      {OID_802_11_RTS_THRESHOLD, "F4010000", "22 [142] 010005000200F401", "00000000"},
      {0xFF010205, "0000000034120000", "76 [12] 01003412", "00000000FFFFFFFF"},
      {0xFF010209, "000000000E000000", "29 [12] 01000E", "0000000000000000"},
      {0xFF01020C, "000000000700000055000000", "26 [16] 0100070055", "0000000007000000FFFFFFFF"},
      {0xFF01020D, "000000000700000011223344", "25 [16] 0100070011223344", "000000000700000000000000"},
      {0xFF01020E, "000000000700000066000000", "27 [13] 0100070066", "000000000700000000000000"},
      {0xFF010210, "000000000102030405060000", "77 [16] 0100010203040506", "000000000000000000000000"},
      {0xFF010215, "0000000005000000", "79 [14] 0100000005", "0000000000000000"},
      {0xFF010212, "0000000001000000", "75 [9] 01"},
      {0xFF010214, "00000000010000000200000003000000", "78 [20] 010000000200000003"},
      {0xFF010224, "01020304", "67 [14] 01020304FF"},
      {0xFF01020F, "100000000200000000000000ABCD", "4 [16] 010010000200ABCD"},
  };
  Run([&] {
    for (const auto& request : kCases) {
      SCOPED_TRACE(request.command);
      Forget();
      EXPECT_EQ(SetBytes(request.oid, *os::FromHex(request.data)), Status::kSuccess);
      EXPECT_THAT(Commands(), ElementsAre(request.command));
      if (request.asked.empty()) continue;
      os::Buffer buffer = *os::FromHex(request.asked);
      EXPECT_TRUE(Query(request.oid, buffer));
      EXPECT_EQ(os::ToHex(buffer), request.data);
    }

    Sim("wlan reply 22 0000");
    EXPECT_EQ(Query(OID_802_11_RTS_THRESHOLD), std::nullopt) << "the reply ends before the value";
    SetBytes(OID_802_11_TEST, Padded("FFFF000001000000AB", 28));
    EXPECT_THAT(History("lan"), ElementsAre("media specific AB" + std::string(38, '0')));
    Do("wlan event 18");
    EXPECT_EQ(Commands().back(), "68 [8]");
  });
}

TEST_F(Oids, PassAToolsOwnCommandThrough) {
  Run([&] {
    os::Buffer specification = Padded("03002E00", 46);
    EXPECT_EQ(Query(kPassThrough, specification).size, 46u);
    EXPECT_THAT(os::ToHex(specification), AllOf(StartsWith("03802E00"), HasSubstr("00A0C6470001")));

    Do("wlan upload 00 84");
    os::Buffer statistics = Padded("1500", 32);
    EXPECT_TRUE(Query(kPassThrough, statistics));
    EXPECT_EQ(statistics, Padded("1580000000000000"
                                 "00000000"
                                 "00000000"
                                 "00000000"
                                 "01",
                                 32));
    EXPECT_EQ(Codes(), "3");

    Sim("wlan fail 25 7");
    EXPECT_EQ(SetBytes(kPassThrough, Padded("19001000", 16)), Status::kNotAccepted);
    EXPECT_EQ(SetBytes(kPassThrough, Padded("0A001C00", 28)), Status::kFailure);
    EXPECT_EQ(Query(OID_GEN_HARDWARE_STATUS), 4);
    EXPECT_EQ(SetBytes(kPassThrough, Padded("50006D00", 109)), Status::kSuccess) << "a result that nobody waits for";
    EXPECT_EQ(SetBytes(kPassThrough, Padded("1C000C00000000000100", 12)), Status::kSuccess);
    EXPECT_EQ(Query(OID_GEN_LINK_SPEED), std::nullopt) << "the radio is off";
  });
}

}  // namespace
}  // namespace wlan_test
