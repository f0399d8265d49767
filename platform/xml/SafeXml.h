// Reading an XML document that comes from outside the system with libxml2, so that the file can
// make the reader load nothing but its own bytes: no network, no external entity or DTD, and an
// entity declaration the caller can refuse. Every reader of outside XML parses through it.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace xml {

struct TDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using TDocument = std::unique_ptr<xmlDoc, TDocFree>;

// The first error libxml2 raised while it parsed (the later ones follow from it), where it lies
// (line and column from 1) and libxml2's text of it, without its line break.
struct TParseError {
  bool Held = false;
  int Line = 0, Column = 0;
  std::string Message;
};

// While it lives, libxml2 loads no outside entity (a DTD, an external entity) for any parse or DTD
// read on this thread; the loader before it is put back after. ParseSafely holds one itself; a
// caller that reads more (a DTD of its own) holds one round all of it.
class TNoOutsideResources {
 public:
  TNoOutsideResources();
  ~TNoOutsideResources();
  TNoOutsideResources(const TNoOutsideResources&) = delete;
  TNoOutsideResources& operator=(const TNoOutsideResources&) = delete;

 private:
  xmlExternalEntityLoader FPrevious;
};

// The bytes as an XML document, nothing outside them loaded and nothing printed: the document
// when it is well formed, else none, with the first error in `first` when given (none held for
// bytes too many for libxml2 to take). Throws std::bad_alloc when libxml2 has no memory to start.
// With `utf8`, the bytes are UTF-8 whatever their declaration says (a text AsUtf8 turned).
TDocument ParseSafely(std::string_view bytes, TParseError* first = nullptr, bool utf8 = false);

// A document's text as UTF-8, so that a reader counts its lines and characters and finds a NUL
// character alike in every encoding XML allows: text that begins with a UTF-16 byte order mark
// (FF FE little-endian, FE FF big-endian) is turned into UTF-8 without the mark (`FromUtf16`);
// any other text is kept as it is. UTF-16 that is damaged (an odd byte at its end, a surrogate
// without its pair) gives no text and `Error` naming the line.
struct TUtf8Text {
  std::string Text;
  bool FromUtf16 = false;
  std::string Error;
};
TUtf8Text AsUtf8(std::string_view bytes);

// Whether the document's own document type declares entities, general or parameter: a reader of
// outside files takes none, whose text could stand for anything.
bool DeclaresEntities(const xmlDoc& doc);

}  // namespace xml
