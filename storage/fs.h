// Whole XML documents as files. A document is named by a path without extension: the save
// file (a name containing "userdata") is stored scrambled as name + ".dat", every other
// document as plain XML in name + ".xml".
#pragma once

#include <cstddef>

#include "storage/xtree.h"

// True (plain kind) when the path does not contain "userdata".
bool isXML(const char* path);

namespace FS {

// The whole file, found through the engine's file search (a full path stays as it is), as a
// malloc'd buffer the caller owns, zero-terminated one byte past `size`. Null when missing or
// unreadable; a missing file logs nothing.
unsigned char* getFileData(const char* path, size_t* size);

// name + ".dat" exists, or, for a name that is not the save file's, name + ".xml".
bool xmlFileExists(const char* name);

// Scrambles or unscrambles in place with the file key; returns one past the last byte,
// or null for null bytes.
unsigned char* xorData(unsigned char* bytes, size_t length);

// The document of the name's kind, parsed without repair; null when there is no file.
xtree* _parseXmlFile(const char* name);
// `_parseXmlFile`, tried once more when the first attempt gives null.
xtree* parseXmlFile(const char* name);

// Serialises the tree and replaces the file of the name's kind with it, all or nothing.
void encodeXmlFile(const char* name, xtree* tree);

// Reads and parses the file of the name's kind; a file that does not parse is repaired once
// (`fixXml`) and parsed again, and that tree, complete or partial, is returned.
xtree* decodeXmlFile(const char* name);

// Rewrites the file without the elements whose tag name starts with a digit.
void fixXml(const char* fullPath, bool scrambled);

// Logs where the file's text stops being readable: the parse error and the text that
// follows the last top-level element of the tree. Changes nothing.
void printError(const char* fullPath, xtree* tree, bool scrambled);

// The file's bytes for the name's kind, unscrambled, zero-terminated one byte past `size`;
// null when the file does not exist.
unsigned char* getXmlFileAsText(const char* name, size_t* size = nullptr);

}  // namespace FS
