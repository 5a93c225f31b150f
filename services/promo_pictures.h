// What a downloaded catalogue picture may be called and be, and which links the banner may
// open: the catalogue is outside input.
#pragma once

#include <cstddef>
#include <string>

// The pictures' own folder: the writable folder + "pictures/".
std::string picturesFolder();

// The file name for a picture URL: the part after its last '/' (the whole URL without one),
// reduced to letters, digits, '.', '-' and '_', with a short hash of the original name when
// it had to be changed; empty (the game is skipped) for an empty name or one of dots only.
// URLs that end in the same name share the file.
std::string pictureFileName(const std::string& imageUrl);

// A PNG or JPEG whose header declares at most kMaxPictureSide pixels each way; a few
// kilobytes can declare 30,000 x 30,000, which decoding would try to allocate.
inline constexpr int kMaxPictureSide = 2048;
bool isShowablePicture(const void* bytes, size_t size);
bool isShowablePictureFile(const std::string& path);

// http, https and the store's "market" links; never file:, intent:, javascript: and the like.
bool isOpenableLink(const std::string& link);
