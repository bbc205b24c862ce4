#include <gtest/gtest.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "io/textstream.h"
#include "io/xml.h"
#include "xml_test_support.h"

namespace {

int parse_block(TestAllocator& ta, const std::string& doc, XmlEvents& ev) {
  vrntextstream* s = nullptr;
  EXPECT_EQ(
      textstream_open(ta.get(), nullptr, nullptr, doc.data(), nullptr, nullptr, nullptr, "r",
                      nullptr, doc.size(), nullptr, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s),
      0);
  if (s == nullptr) return -1;
  vrnxmlhandlers h = ev.handlers();
  const int rc = xml_parse_stream(ta.get(), nullptr, s, &h);
  textstream_close(ta.get(), 0, &s);
  return rc;
}

TEST(XmlStream, Utf16WithMarkAndNoDeclarationIsConvertedByTheStream) {
  const std::string text = "<m>\n<\xC3\xA9 v=\"1\"/></m>";
  std::string doc = "\xFF\xFE";
  // UTF-16LE by hand: every character here is in the basic plane.
  for (size_t i = 0; i < text.size();) {
    unsigned cp = static_cast<unsigned char>(text[i]);
    if (cp >= 0xC0) {
      cp = ((cp & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      i += 2;
    } else {
      ++i;
    }
    doc += static_cast<char>(cp & 0xFF);
    doc += static_cast<char>(cp >> 8);
  }
  TestAllocator ta;
  XmlEvents ev;
  EXPECT_EQ(parse_block(ta, doc, ev), 0);
  EXPECT_EQ(ev.log, "S:m|C:\n|S:\xC3\xA9[v=1]|E:\xC3\xA9|E:m");
  EXPECT_EQ(ev.line_of_last_start, 2);
  EXPECT_EQ(ta.live, 0);
}

TEST(XmlStream, LongDocumentCrossesManyBlocks) {
  std::string doc = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>";
  for (int i = 0; i < 2000; ++i) doc += "<e>\xE9</e>";
  doc += "</r>";
  TestAllocator ta;
  XmlEvents ev;
  EXPECT_EQ(parse_block(ta, doc, ev), 0);
  size_t count = 0;
  for (size_t p = ev.log.find("C:\xC3\xA9|"); p != std::string::npos;
       p = ev.log.find("C:\xC3\xA9|", p + 1))
    ++count;
  EXPECT_EQ(count, 2000u);
  EXPECT_EQ(ta.live, 0);
}

}  // namespace
