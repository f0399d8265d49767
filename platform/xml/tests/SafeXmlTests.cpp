// The safe XML parse: well-formed bytes give a document, others the first error and its place;
// no outside file is loaded while the guard lives; entity declarations are found.
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "xml/SafeXml.h"

TEST(SafeXml, WellFormedOrTheFirstError) {
  xml::TParseError first;
  xml::TDocument doc = xml::ParseSafely("<?xml version=\"1.0\"?>\n<roof><plane/></roof>\n", &first);
  ASSERT_TRUE(doc);
  EXPECT_FALSE(first.Held);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(xmlDocGetRootElement(doc.get())->name)), "roof");

  EXPECT_FALSE(xml::ParseSafely("<roof>\n<plane>\n</roof>\n", &first));
  ASSERT_TRUE(first.Held);
  EXPECT_EQ(first.Line, 3);
  EXPECT_NE(first.Message.find("mismatch"), std::string::npos) << first.Message;
  EXPECT_FALSE(xml::ParseSafely("", nullptr));
  EXPECT_FALSE(xml::ParseSafely("not xml", nullptr));
}

// A document that names an outside file (a DTD, an external entity) is read without it; a DTD read
// while the guard lives loads nothing, and the loader is back after.
TEST(SafeXml, NothingOutsideIsLoaded) {
  const std::string dtd = ::testing::TempDir() + "safe-xml-outside.dtd";
  std::ofstream(dtd) << "<!ELEMENT r (#PCDATA)>\n<!ATTLIST r a CDATA \"from-outside\">\n";
  const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"file://" + dtd + "\">\n<r/>\n";
  xml::TDocument doc = xml::ParseSafely(text);
  ASSERT_TRUE(doc);
  EXPECT_EQ(xmlGetProp(xmlDocGetRootElement(doc.get()), BAD_CAST "a"), nullptr);  // no default from the DTD
  {
    xml::TNoOutsideResources guard;
    EXPECT_EQ(xmlParseDTD(nullptr, BAD_CAST dtd.c_str()), nullptr);
  }
  xmlDtdPtr read = xmlParseDTD(nullptr, BAD_CAST dtd.c_str());
  EXPECT_NE(read, nullptr);
  xmlFreeDtd(read);
}

TEST(SafeXml, EntityDeclarations) {
  const struct {
    const char* text;
    bool declares;
  } cases[] = {
      {"<r/>", false},
      {"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r/>", false},
      {"<!DOCTYPE r [<!ENTITY e \"boom\">]><r/>", true},
      {"<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>", true},
      {"<!DOCTYPE r [<!ENTITY % p \"x\">]><r/>", true},
  };
  for (const auto& c : cases) {
    xml::TDocument doc = xml::ParseSafely(c.text);
    ASSERT_TRUE(doc) << c.text;
    EXPECT_EQ(xml::DeclaresEntities(*doc), c.declares) << c.text;
    // An entity is never substituted: its reference stays a reference.
    if (std::string(c.text).find("&e;") != std::string::npos) {
      EXPECT_EQ(xmlDocGetRootElement(doc.get())->children->type, XML_ENTITY_REF_NODE);
    }
  }
}

// XML allows UTF-16: a document with its byte order mark, either way round (made here by python's
// codec), is read as its UTF-8 text, characters beyond the first plane included; damaged UTF-16 is
// named by its line, and text without the mark is kept byte for byte.
TEST(SafeXml, Utf16WithItsByteOrderMark) {
  const std::string file = ::testing::TempDir() + "safe-xml-utf16.xml";
  for (const char* codec : {"utf-16-le", "utf-16-be"}) {
    SCOPED_TRACE(codec);
    ASSERT_EQ(std::system(("/usr/bin/python3 -c \"open('" + file + "', 'wb').write('\\ufeff<?xml version=\\\"1.0\\\" " +
                           "encoding=\\\"UTF-16\\\"?>\\n<r a=\\\"caf\\u00e9 \\U0001F3E0\\\">\\n<p/></r>\\n'.encode('" +
                           codec + "'))\"")
                              .c_str()),
              0);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const xml::TUtf8Text text = xml::AsUtf8(bytes);
    EXPECT_TRUE(text.FromUtf16);
    EXPECT_EQ(text.Error, "");
    EXPECT_EQ(text.Text,
              "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r a=\"caf\xC3\xA9 \xF0\x9F\x8F\xA0\">\n<p/></r>\n");
    xml::TDocument doc = xml::ParseSafely(text.Text, nullptr, true);
    ASSERT_TRUE(doc);
    xmlChar* a = xmlGetProp(xmlDocGetRootElement(doc.get()), BAD_CAST "a");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a)), "caf\xC3\xA9 \xF0\x9F\x8F\xA0");
    xmlFree(a);
  }
  const struct {
    std::string bytes, error;
  } damaged[] = {
      {std::string("\xFF\xFE<\0r\0/\0>\0\n", 11), "line 1: an odd byte at the end of UTF-16 text"},
      {std::string("\xFF\xFE<\0\n\0\x00\xDC", 8), "line 2: a UTF-16 low surrogate without its high surrogate"},
      {std::string("\xFE\xFF\0<\xD8\x3C\0>", 8), "line 1: a UTF-16 high surrogate without its low surrogate"},
  };
  for (const auto& d : damaged) {
    const xml::TUtf8Text text = xml::AsUtf8(d.bytes);
    EXPECT_EQ(text.Error, d.error + ": the file is not well formed");
    EXPECT_EQ(text.Text, "");
  }
  const std::string utf8("\xEF\xBB\xBF<r>\0</r>", 11);
  EXPECT_FALSE(xml::AsUtf8(utf8).FromUtf16);
  EXPECT_EQ(xml::AsUtf8(utf8).Text, utf8);
}
