#pragma once

#include "platform/Mesh.h"

namespace Platform::Gl {

// The mesh with one vertex per distinct corner, shared by every triangle that meets there, so
// the GPU shades each corner once rather than once for each face around it. The game's faceted
// meshes give every face its own corners only to carry the face's normal; a corner of a flat
// face here carries none (a zero normal), and the lit shader takes the face's normal from the
// slope of the surface across the screen instead, which is exact for a flat face. Corners of
// smooth faces keep their normals. Without `keepUvs` the corners' texture places are left out
// (zero), for a mesh drawn untextured: a box's faces then share its eight corners. Triangles
// keep their order and winding.
Mesh WithSharedCorners(const Mesh& mesh, bool keepUvs);

}  // namespace Platform::Gl
