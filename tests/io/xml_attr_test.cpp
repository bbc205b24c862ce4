#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "io/xml.h"
#include "runtime/mem.h"

namespace {

TEST(XmlTags, PrefixIsDroppedAndUnknownNamesGetTheEndRow) {
  constexpr vrnxmltag table[] = {{"model", 1}, {"var", 2}, {"varno:", 3}, {nullptr, -1}};
  EXPECT_EQ(xml_tag_lookup("var", table), 2);
  EXPECT_EQ(xml_tag_lookup("varno:var", table), 2);
  EXPECT_EQ(xml_tag_lookup("Var", table), -1);
  EXPECT_EQ(xml_tag_lookup("other:var", table), -1);
  EXPECT_EQ(xml_tag_lookup("varno:", table), -1);  // only the rest is looked up
}

TEST(XmlAttrs, ValueByExactName) {
  const char* attrs[] = {"name", "x", "varno:lb", "1", "lb", "2", nullptr};
  EXPECT_STREQ(xml_attr_value("lb", "d", attrs), "2");
  EXPECT_STREQ(xml_attr_value("name", "d", attrs), "x");
  EXPECT_STREQ(xml_attr_value("ub", "d", attrs), "d");
}

struct Expansion {
  const char* text;
  const char* expected;
};

TEST(XmlAttrs, EnvironmentReferencesExpand) {
  setenv("VARNO_XML_HOME", "/u", 1);
  setenv("VARNO_XML_EMPTY", "", 1);
  unsetenv("VARNO_XML_UNSET");
  constexpr Expansion cases[] = {
      {"a$$b$(VARNO_XML_HOME)/x$(", "a$b/u/x$("},
      {"$a", "$a"},
      {"x$", "x$"},
      {"[$(VARNO_XML_EMPTY)$(VARNO_XML_UNSET)]", "[]"},
      {"$(VARNO_XML_HOME", "$(VARNO_XML_HOME"},
      {"$$$(VARNO_XML_HOME)$$$", "$/u$$"},
      {"", ""},
  };
  TestAllocator ta;
  for (const Expansion& c : cases) {
    char* out = xml_attr_expand_env(ta.get(), c.text, 0);
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out, c.expected) << c.text;
    mem_free_null(ta.get(), &out);
  }
  for (int k = 1; k <= 3; ++k) {  // the output, the name, a growth
    ta.arm(k, false);
    EXPECT_EQ(
        xml_attr_expand_env(ta.get(), "$(VARNO_XML_HOME)$(VARNO_XML_HOME)$(VARNO_XML_HOME)", 0),
        nullptr);
    ta.disarm();
  }
  EXPECT_EQ(ta.live, 0);
}

struct LongCase {
  const char* text;
  int base;
  int expand;
  int ok;
  int64_t value;
};

TEST(XmlAttrs, ConvertsToLong) {
  setenv("VARNO_XML_N", "42", 1);
  unsetenv("VARNO_XML_UNSET");
  constexpr LongCase cases[] = {
      {"12x", 10, 0, 0, 12},
      {"", 10, 0, 0, 0},
      {"0x1A", 0, 0, 1, 26},
      {"017", 0, 0, 1, 15},
      {"-5", 10, 0, 1, -5},
      {"$(VARNO_XML_UNSET)", 10, 1, 0, 0},
      {"$(VARNO_XML_N)", 10, 1, 1, 42},
      {"$(VARNO_XML_N)", 10, 0, 0, 0},
      {"99999999999999999999", 10, 0, 0, INT64_MAX},
  };
  TestAllocator ta;
  for (const LongCase& c : cases) {
    int ok = -1;
    int64_t v = -1;
    EXPECT_EQ(xml_attr_to_long(ta.get(), c.text, c.base, c.expand, &ok, &v), 0);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  ta.arm(1, false);
  int ok = -1;
  int64_t v = 0;
  EXPECT_EQ(xml_attr_to_long(ta.get(), "1", 10, 0, &ok, &v), 1001);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(ta.live, 0);
}

TEST(XmlAttrs, ConvertsToDouble) {
  TestAllocator ta;
  int ok = -1;
  double v = 0;
  EXPECT_EQ(xml_attr_to_double(ta.get(), "1.5e3", 0, &ok, &v), 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(v, 1500.0);
  EXPECT_EQ(xml_attr_to_double(ta.get(), "1e999", 0, &ok, &v), 0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(xml_attr_to_double(ta.get(), "2.5 ", 0, &ok, &v), 0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(v, 2.5);
  ta.arm(1, false);
  EXPECT_EQ(xml_attr_to_double(ta.get(), "1", 0, &ok, &v), 1001);
  EXPECT_EQ(ta.live, 0);
}

TEST(XmlText, TrimCutsAsciiWhiteSpaceOnly) {
  char a[] = " \t ab c \r\n";
  EXPECT_STREQ(xml_text_trim(a), "ab c");
  char blank[] = " \n ";
  EXPECT_STREQ(xml_text_trim(blank), "");
  char high[] = "\xA0x\xA0";
  EXPECT_STREQ(xml_text_trim(high), "\xA0x\xA0");
}

}  // namespace
