// The safe XML parse: well-formed bytes give a document, others the first error and its place;
// no outside file is loaded while the guard lives; entity declarations are found.
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <fstream>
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
