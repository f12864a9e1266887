#pragma once
// Pictures as Windows metafiles: what a drawing does on a canvas, recorded as
// lines, shapes and text (no bitmap) in the enhanced format (".emf") or the
// older one (".wmf"), at 96 pixels to the inch.

#include <functional>
#include <string>

namespace toolkit {

class Canvas;

enum class MetafileKind { Enhanced, Windows };

// The metafile of a picture width × height pixels drawn by draw, in bytes;
// false when a record cannot be made (bytes then empty).
bool DrawMetafile(MetafileKind kind, int width, int height, const std::function<void(Canvas&)>& draw,
                  std::string& bytes);

}  // namespace toolkit
