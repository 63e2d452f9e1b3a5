// Leaving out whole meshes that lie outside the camera's view: the software
// renderer would transform every one of their vertices before clipping
// them all away.
#pragma once

#include "contrib/pvr/PVRTMat4.h"
#include "contrib/pvr/PVRTModelPOD.h"
#include "contrib/pvr/PVRTVec3.h"
#include "qrvl/original/phone/world/RepaintTiles.h"

namespace ViewCulling {

// A sphere round every vertex of a mesh, in the mesh's own space. A
// negative radius stands for a mesh whose positions could not be read: it
// is never left out.
struct Sphere {
    PVRTVec3 centre;
    float radius = -1.0f;
};

// The box round every vertex of a mesh, along the mesh's own axes; not
// known for a mesh whose positions could not be read.
struct Box {
    PVRTVec3 low;
    PVRTVec3 high;
    bool known = false;
};

// The box round the interleaved float positions of `mesh`.
Box BoxAround(SPODMesh const& mesh);
// The sphere round the interleaved float positions of `mesh`.
Sphere Around(SPODMesh const& mesh);

// True when the sphere lies wholly beyond one of the six planes of the
// view that `clipFromMesh` (projection, camera and placement) maps it into.
bool OutsideView(PVRTMat4 const& clipFromMesh, Sphere const& sphere);

// The projection times the modelview matrix that OpenGL holds now.
PVRTMat4 CurrentClipFromModel();

// While it lives, a repaint of only the marked tiles of the view inside a
// box of window pixels (the scissor's) is under way: OutsideView is true as
// well for a sphere whose picture reaches none of them, as every pixel it
// could draw is left as it is.
class RepaintRegion {
public:
    // `viewport` as OpenGL gives it; both must outlive the region.
    RepaintRegion(RepaintTiles const& tiles, int const* viewport, Norv::RectT<int> const& box);
    ~RepaintRegion();
    RepaintRegion(RepaintRegion const&) = delete;
    RepaintRegion& operator=(RepaintRegion const&) = delete;
};

} // namespace ViewCulling
