// The BIOS keys that the conformance table's rows say their scripts give,
// through the decoder: from a terminal a burst at a time, each settled by
// the Esc timeout, and from a pipe all the bytes, then their end.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "conformance_table/conformance_table.h"
#include "hosting/key_decoder.h"

namespace {

std::string hex_words(const std::vector<uint16_t>& words) {
  std::string text;
  for (const uint16_t w : words) {
    char word[8];
    std::snprintf(word, sizeof word, "%04X ", unsigned(w));
    text += word;
  }
  return text;
}

// Takes the keys off the front of `held`; `settled`: no more bytes come in
// time for a key begun there.
void decode_held(std::string& held, bool settled, KeySource source,
                 std::vector<uint16_t>& keys) {
  while (!held.empty()) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(held.data()),
                                         held.size());
    const KeyDecodeResult r = decode_key(bytes, settled, source);
    if (r.status == KeyDecodeStatus::PARTIAL) return;
    if (r.status == KeyDecodeStatus::FOUND) keys.push_back(r.key);
    held.erase(0, r.consumed);
  }
}

std::vector<uint16_t> keys_of(const ConformanceRow& row, KeySource source) {
  const ByteSource from = source == KeySource::TERMINAL ? ByteSource::TERMINAL : ByteSource::PIPE;
  const std::vector<std::string> bursts = *row_bursts(row, from);
  std::vector<uint16_t> keys;
  std::string held;
  for (const std::string& burst : bursts) {
    held += burst;
    decode_held(held, false, source, keys);
    if (source == KeySource::TERMINAL) decode_held(held, true, source, keys);
  }
  decode_held(held, true, source, keys);
  return keys;
}

std::vector<ConformanceRow> rows_with_words() {
  std::vector<ConformanceRow> rows;
  for (const ConformanceRow& row : conformance_table().rows) {
    if (!row.words.empty() && row_bursts(row, ByteSource::TERMINAL) &&
        row_bursts(row, ByteSource::PIPE)) {
      rows.push_back(row);
    }
  }
  return rows;
}

class KeyDecoderRow : public testing::TestWithParam<ConformanceRow> {};

TEST_P(KeyDecoderRow, GivesItsWordsFromATerminalAndAPipe) {
  const ConformanceRow& row = GetParam();
  EXPECT_EQ(hex_words(keys_of(row, KeySource::TERMINAL)), hex_words(row.words)) << "terminal";
  EXPECT_EQ(hex_words(keys_of(row, KeySource::PIPE)), hex_words(row.words)) << "pipe";
}

std::string test_name(const testing::TestParamInfo<ConformanceRow>& param) {
  return row_test_name(param.param);
}

INSTANTIATE_TEST_SUITE_P(Conformance, KeyDecoderRow, testing::ValuesIn(rows_with_words()),
                         test_name);

TEST(KeyDecoderConformance, TheTableIsReadAndHasWords) {
  EXPECT_EQ(conformance_table().error, "");
  EXPECT_FALSE(rows_with_words().empty());
}

}  // namespace
