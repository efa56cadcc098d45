#pragma once
// A first pass over an XML document before the toolkit builds its tree: the document must be
// well-formed and nest its elements no deeper than a limit. The toolkit's reader frees a tree by
// recursion, and the tree's copy and writer recurse too, one call per level; a document of a
// hundred thousand nested elements would overflow the stack. This pass keeps neither a tree nor a
// call per level.
#include <wx/string.h>

#include <cstddef>

// False with the reason, a phrase such as "its elements nest deeper than 256 levels".
bool CheckXmlShape(const char *bytes, size_t size, int maxDepth, wxString &reason);
