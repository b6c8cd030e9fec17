/*
 * Culls balls against the six planes of a view's frustum.
 */
#include "engine/render/View.hpp"

namespace Ferrowind
{
bool View::Sees(Vec3 centre, float radius) const
{
    // Transposed because glm indexes by column. The planes come unnormalized, so the radius is
    // scaled to match.
    const Mat4 rows = glm::transpose(projection);
    const Vec4 point = worldToView * Vec4(centre, 1);
    for (int axis = 0; axis < 3; ++axis)
        for (const Vec4 plane : {rows[3] + rows[axis], rows[3] - rows[axis]})
            if (glm::dot(plane, point) < -radius * glm::length(Vec3(plane)))
                return false;
    return true;
}
}
