#include <gtest/gtest.h>
#include <stdlib.h>
#include <unicode/ucnv.h>

#include <string>

#include "../runtime/msg_test_env.h"
#include "io/xml.h"
#include "runtime/mem.h"
#include "xml_test_support.h"

namespace {

// The document in another encoding, through ICU, with an optional mark.
std::string encode(const std::string& utf8, const char* encoding, const std::string& mark = "") {
  UErrorCode err = U_ZERO_ERROR;
  std::string out(utf8.size() * 4 + 16, '\0');
  const int32_t n = ucnv_convert(encoding, "UTF-8", out.data(), int32_t(out.size()), utf8.data(),
                                 int32_t(utf8.size()), &err);
  EXPECT_TRUE(U_SUCCESS(err)) << encoding;
  out.resize(n);
  return mark + out;
}

struct EncodedCase {
  const char* encoding;
  const char* mark;
  int mark_len;
  bool declared;
};

class XmlEncodings : public testing::TestWithParam<EncodedCase> {};

TEST_P(XmlEncodings, ElementsReachTheHandlersAsUtf8) {
  const EncodedCase& c = GetParam();
  std::string body = "<root>\n  <\xC3\xA9l a=\"x\xE2\x82\xAC\">t\xC3\xA8xt</\xC3\xA9l>\n</root>";
  std::string doc =
      c.declared ? std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>\n" + body
                 : body;
  TestAllocator ta;
  XmlEvents ev;
  EXPECT_EQ(
      parse_doc(ta.get(), nullptr, encode(doc, c.encoding, std::string(c.mark, c.mark_len)), ev),
      0);
  EXPECT_EQ(ev.log,
            "S:root|C:\n  |S:\xC3\xA9l[a=x\xE2\x82\xAC]|C:t\xC3\xA8xt|E:\xC3\xA9l|C:\n|E:root");
  EXPECT_EQ(ev.line_of_last_start, c.declared ? 3 : 2);
  EXPECT_EQ(ta.live, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, XmlEncodings,
    testing::Values(
        EncodedCase{"UTF-16LE", "\xFF\xFE", 2, false}, EncodedCase{"UTF-16LE", "\xFF\xFE", 2, true},
        EncodedCase{"UTF-16LE", "", 0, true}, EncodedCase{"UTF-16BE", "\xFE\xFF", 2, false},
        EncodedCase{"UTF-32LE", "\xFF\xFE\0\0", 4, false}, EncodedCase{"UTF-32BE", "", 0, true},
        EncodedCase{"UTF-8", "\xEF\xBB\xBF", 3, false}, EncodedCase{"UTF-8", "", 0, false},
        EncodedCase{"UTF-8", "", 0, true}, EncodedCase{"ISO-8859-15", "", 0, true},
        EncodedCase{"IBM01140", "", 0, true}),
    [](const testing::TestParamInfo<EncodedCase>& i) { return "case" + std::to_string(i.index); });

TEST(XmlParse, ShortDocumentsAtTheFourByteBoundary) {
  TestAllocator ta;
  XmlEvents ev;
  EXPECT_EQ(parse_doc(ta.get(), nullptr, "<a><b/></a>", ev), 0);
  EXPECT_EQ(ev.log, "S:a|S:b|E:b|E:a");
  XmlEvents one;
  EXPECT_EQ(parse_doc(ta.get(), nullptr, "<a/>", one), 0);
  EXPECT_EQ(one.log, "S:a|E:a");
  XmlEvents none;
  EXPECT_EQ(parse_doc(ta.get(), nullptr, "<a>", none), 1426);
  EXPECT_EQ(none.log, "");
  EXPECT_EQ(ta.live, 0);
}

TEST(XmlParse, StartNamesLoseThePrefixEndNamesKeepIt) {
  TestAllocator ta;
  XmlEvents ev;
  EXPECT_EQ(parse_doc(ta.get(), nullptr, "<varno:m><varno:v/><varnox/></varno:m>", ev), 0);
  EXPECT_EQ(ev.log, "S:m|S:v|E:varno:v|S:varnox|E:varnox|E:varno:m");
}

TEST(XmlParse, UndeclaredEbcdicHasNoKnownEncoding) {
  TestAllocator ta;
  XmlEvents ev;
  EXPECT_EQ(parse_doc(ta.get(), nullptr, encode("<?xml version=\"1.0\"?><a/>", "IBM037"), ev),
            1235);
  EXPECT_EQ(ta.live, 0);
}

TEST(XmlParse, HandlerStatusWinsAndTheStopIsReported) {
  MsgEnv m;
  Capture cap;
  m.capture(m.env->chan_error, &cap);
  XmlEvents ev;
  ev.stop_at_start = 7;
  vrnxmlhandlers h = ev.handlers();
  EXPECT_EQ(parse_doc(m.alloc.get(), m.env, "<a>\n<b/></a>", ev, &h), 7);
  EXPECT_EQ(ev.log, "S:a");
  EXPECT_EQ(cap.text, "VARNO Error  1425: XML parsing error at line 1: parsing aborted.\n");
  EXPECT_EQ(h.on_error, nullptr);
  EXPECT_EQ(h.error_data, nullptr);
}

int record_error(int64_t line, int status, const char* message, void* data) {
  *static_cast<std::string*>(data) =
      std::to_string(line) + " " + std::to_string(status) + " " + message;
  return 99;
}

TEST(XmlParse, MalformedDocumentGoesThroughTheErrorCallback) {
  const std::string doc = "<?xml version=\"1.0\"?>\n<a>\n<b></a>";
  TestAllocator ta;
  XmlEvents quiet;
  EXPECT_EQ(parse_doc(ta.get(), nullptr, doc, quiet), 1425);  // no environment: no callback

  MsgEnv m;
  Capture cap;
  m.capture(m.env->chan_error, &cap);
  XmlEvents printed;
  EXPECT_EQ(parse_doc(m.alloc.get(), m.env, doc, printed), -1425);
  EXPECT_EQ(cap.text, "VARNO Error  1425: XML parsing error at line 3: mismatched tag.\n");

  std::string seen;
  XmlEvents own;
  vrnxmlhandlers h = own.handlers();
  h.on_error = record_error;
  h.error_data = &seen;
  EXPECT_EQ(parse_doc(m.alloc.get(), m.env, doc, own, &h), 99);
  EXPECT_EQ(seen, "3 1425 mismatched tag");
  EXPECT_EQ(h.on_error, record_error);
}

// Before the encoding is known a byte above 127 cannot be given to the parser
// as it is; it fails the parse instead of being cut to its low bits.
TEST(XmlParse, NonAsciiBeforeTheEncodingIsSettledFails) {
  TestAllocator ta;
  for (const std::string doc : {std::string("<\xC3\xA9/>"), std::string("<a b=\"\xE9\"/>"),
                                std::string("\xFF\xFE<\0\xE9\0/\0>\0", 10)}) {
    XmlEvents ev;
    EXPECT_EQ(parse_doc(ta.get(), nullptr, doc, ev), 1425);
    EXPECT_EQ(ev.log, "");
  }
  EXPECT_EQ(ta.live, 0);
}

TEST(XmlParse, ParserMemoryComesFromTheAllocatorAndRunsOutCleanly) {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><r>";
  for (int i = 0; i < 300; ++i)
    doc += "<element attribute=\"" + std::to_string(i) + "\">text</element>";
  doc += "</r>";
  doc = encode(doc, "UTF-16LE", "\xFF\xFE");
  TestAllocator ta;
  vrnallocator* before = mem_tls_get();
  for (int k = 1;; ++k) {
    ta.arm(k, true);
    XmlEvents ev;
    const int rc = parse_doc(ta.get(), nullptr, doc, ev);
    ta.disarm();
    EXPECT_EQ(ta.live, 0) << k;
    EXPECT_EQ(mem_tls_get(), before);
    if (ta.injected == 0) {
      EXPECT_EQ(rc, 0);
      EXPECT_GT(ta.requests, 3);
      break;
    }
    ASSERT_EQ(rc, 1001) << "allocation " << k;
  }
}

}  // namespace
