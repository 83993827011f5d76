#pragma once

#include "platform/Mesh.h"

namespace Platform::Gl {

// Whether the mesh wraps solids all round: every edge is met by faces wound opposite ways, as
// where two faces of a box meet. Seen from outside such a mesh, its faces turned away from the
// eye always lie behind faces turned towards it, so they need not be drawn at all.
bool IsClosedSurface(const Mesh& mesh);

}  // namespace Platform::Gl
