#pragma once

#include "platform/Mesh.h"

namespace Platform::Gl {

// Whether the mesh wraps solids all round: every edge is met by faces wound opposite ways, as
// where two faces of a box meet. Seen from outside such a mesh, its faces turned away from the
// eye always lie behind faces turned towards it, so they need not be drawn at all.
bool IsClosedSurface(const Mesh& mesh);

// A mesh's faces parted by the pieces they make, faces joined along their edges: the pieces
// that wrap a solid all round (a head, its eyes and nose), and the open rest (a cap of hair, a
// crown's band). Each keeps its faces in their order, with the corners they use.
struct SolidsAndSheets {
    Mesh solids;
    Mesh sheets;
};
SolidsAndSheets PartSolidsFromSheets(const Mesh& mesh);

}  // namespace Platform::Gl
