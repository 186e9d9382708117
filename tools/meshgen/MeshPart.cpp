/*
 * Collects one material's triangles as separate vertex triples, so flat-shaded facets keep their
 * own normals. Every shape builder (quads, discs, lathes, slabs, lofts, boxes, decals) and the
 * copying operations (append, mirrorX) end in addTriangle, which chooses the winding from the
 * corner normals rather than from the order the caller gives. transform and boxMap rewrite the
 * stored vertices in place and leave the indices alone. exportMesh turns each part into one
 * section of a temporary manual object, converts that object to a mesh, writes the mesh to disk,
 * then removes both the mesh and the object.
 */
#include "MeshPart.h"

// Shapes with no texture layout of their own get zero coordinates; boxMap can replace them later.
static const Ogre::Vector2 noUv(0.0f, 0.0f);

void MeshPart::addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    // Vertices are never shared: each triangle appends three new ones, so the same point can carry
    // different normals on neighbouring facets.
    const Ogre::uint32 first = static_cast<Ogre::uint32>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    // Wind toward the intended normal, whatever order the caller listed the corners in.
    const Ogre::Vector3 faceNormal = (b.position - a.position).crossProduct(c.position - a.position);
    // The summed corner normals stand for the side the face should show. If the cross product
    // agrees with it, the listed order is kept; otherwise the last two indices swap. Example:
    // a=(0,0,0), b=(1,0,0), c=(0,1,0) gives face normal (0,0,1); with all three normals (0,0,-1)
    // the dot product is -3, so the indices go first, first+2, first+1. A zero-area triangle gives
    // 0 and keeps its order.
    const Ogre::Vector3 intended = a.normal + b.normal + c.normal;
    indices.push_back(first);
    if (faceNormal.dotProduct(intended) >= 0.0f) {
        indices.push_back(first + 1);
        indices.push_back(first + 2);
        return;
    }
    indices.push_back(first + 2);
    indices.push_back(first + 1);
}

void MeshPart::addQuad(const Ogre::Vector3 corners[4], const Ogre::Vector3& normal,
                       const Ogre::Vector2 uvs[4]) {
    MeshVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i], normal, uvs[i]};
    // Split along the a-c diagonal. Because addTriangle fixes the winding, the corners only need
    // to run around the quad in order.
    addTriangle(v[0], v[1], v[2]);
    addTriangle(v[0], v[2], v[3]);
}

void MeshPart::addLathe(const std::vector<LatheStation>& stations, int sides) {
    for (size_t s = 0; s + 1 < stations.size(); ++s) {
        const LatheStation& from = stations[s];
        const LatheStation& to = stations[s + 1];
        // The profile's outward normal in the (radial, z) plane.
        float normalRadial = std::abs(to.z - from.z);
        float normalZ = (to.radius - from.radius) * (to.z > from.z ? -1.0f : 1.0f);
        const float length = std::sqrt(normalRadial * normalRadial + normalZ * normalZ);
        normalRadial /= length;
        normalZ /= length;
        // Each corner takes the normal of its own angle, which makes the surface smooth around the
        // axis. All sides of a segment share that segment's profile normal, so the surface creases
        // at each station.
        for (int side = 0; side < sides; ++side) {
            const float angle0 = Ogre::Math::TWO_PI * side / sides;
            const float angle1 = Ogre::Math::TWO_PI * (side + 1) / sides;
            const Ogre::Vector3 radial0(std::cos(angle0), std::sin(angle0), 0.0f);
            const Ogre::Vector3 radial1(std::cos(angle1), std::sin(angle1), 0.0f);
            const Ogre::Vector3 normal0 = radial0 * normalRadial + Ogre::Vector3(0.0f, 0.0f, normalZ);
            const Ogre::Vector3 normal1 = radial1 * normalRadial + Ogre::Vector3(0.0f, 0.0f, normalZ);
            const MeshVertex a{radial0 * from.radius + Ogre::Vector3(0, 0, from.z), normal0, noUv};
            const MeshVertex b{radial1 * from.radius + Ogre::Vector3(0, 0, from.z), normal1, noUv};
            const MeshVertex c{radial1 * to.radius + Ogre::Vector3(0, 0, to.z), normal1, noUv};
            const MeshVertex d{radial0 * to.radius + Ogre::Vector3(0, 0, to.z), normal0, noUv};
            // At a station of radius 0, both of that station's corners sit on the axis. The
            // triangle that would have zero area there is skipped, which closes the end to a point
            // with one triangle per side.
            if (from.radius > 0.0f)
                addTriangle(a, b, c);
            if (to.radius > 0.0f)
                addTriangle(a, c, d);
        }
    }
}

void MeshPart::addDisc(float z, float radius, float facing, int sides) {
    const Ogre::Vector3 normal(0.0f, 0.0f, facing);
    const MeshVertex centre{Ogre::Vector3(0.0f, 0.0f, z), normal, noUv};
    // A fan around the centre. facing only sets the normal, and addTriangle turns each triangle to
    // match it.
    for (int side = 0; side < sides; ++side) {
        const float angle0 = Ogre::Math::TWO_PI * side / sides;
        const float angle1 = Ogre::Math::TWO_PI * (side + 1) / sides;
        const MeshVertex a{Ogre::Vector3(std::cos(angle0) * radius, std::sin(angle0) * radius, z), normal,
                           noUv};
        const MeshVertex b{Ogre::Vector3(std::cos(angle1) * radius, std::sin(angle1) * radius, z), normal,
                           noUv};
        addTriangle(centre, a, b);
    }
}

void MeshPart::addSlab(const std::vector<Ogre::Vector3>& outline, const Ogre::Vector3& halfThickness) {
    // The mean of the outline points serves as the hub of both face fans and as the inside
    // reference that orients the rim normals.
    const Ogre::Vector3 faceNormal = halfThickness.normalisedCopy();
    Ogre::Vector3 centre = Ogre::Vector3::ZERO;
    for (const Ogre::Vector3& point : outline)
        centre += point;
    centre /= static_cast<float>(outline.size());

    // The two faces, as fans around the outline's centre (the outlines used here are convex).
    for (float facing : {1.0f, -1.0f}) {
        const Ogre::Vector3 shift = halfThickness * facing;
        const Ogre::Vector3 normal = faceNormal * facing;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Ogre::Vector3& p0 = outline[i];
            const Ogre::Vector3& p1 = outline[(i + 1) % outline.size()];
            addTriangle({centre + shift, normal, noUv}, {p0 + shift, normal, noUv},
                        {p1 + shift, normal, noUv});
        }
    }
    // The rim.
    for (size_t i = 0; i < outline.size(); ++i) {
        const Ogre::Vector3& p0 = outline[i];
        const Ogre::Vector3& p1 = outline[(i + 1) % outline.size()];
        // The edge crossed with the face normal lies in the slab's plane and is perpendicular to
        // the edge. It is flipped when it points from the edge's midpoint toward the centre.
        Ogre::Vector3 normal = (p1 - p0).crossProduct(faceNormal).normalisedCopy();
        if (normal.dotProduct((p0 + p1) * 0.5f - centre) < 0.0f)
            normal = -normal;
        // Each rim quad spans the full thickness, from the back face to the front face.
        const Ogre::Vector3 corners[4] = {p0 - halfThickness, p1 - halfThickness, p1 + halfThickness,
                                          p0 + halfThickness};
        const Ogre::Vector2 uvs[4] = {noUv, noUv, noUv, noUv};
        addQuad(corners, normal, uvs);
    }
}

// This affects only the vertices already added. Normals are rotated but not translated, and the
// indices are not touched.
void MeshPart::transform(const Ogre::Quaternion& rotation, const Ogre::Vector3& translation) {
    for (MeshVertex& vertex : vertices) {
        vertex.position = rotation * vertex.position + translation;
        vertex.normal = rotation * vertex.normal;
    }
}

void exportMesh(Ogre::SceneManager* sceneManager, const std::vector<MeshPart>& parts,
                const std::string& directory, const std::string& fileName) {
    // Each part becomes its own begin/end section with its material. Indices inside a section
    // count from 0, which matches each part's own index list.
    Ogre::ManualObject* object = sceneManager->createManualObject(fileName);
    for (const MeshPart& part : parts) {
        object->begin(part.material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
        for (const MeshVertex& vertex : part.vertices) {
            object->position(vertex.position);
            object->normal(vertex.normal);
            object->textureCoord(vertex.uv);
        }
        for (size_t i = 0; i < part.indices.size(); i += 3)
            object->triangle(part.indices[i], part.indices[i + 1], part.indices[i + 2]);
        object->end();
    }
    // The mesh and the manual object both take fileName as their name. Removing the mesh from the
    // manager and destroying the object afterwards means nothing from this export stays
    // registered.
    Ogre::MeshPtr mesh = object->convertToMesh(fileName);
    Ogre::MeshSerializer().exportMesh(mesh.get(), directory + "/" + fileName);
    Ogre::MeshManager::getSingleton().remove(mesh);
    sceneManager->destroyManualObject(object);
}

void MeshPart::addLoft(const std::vector<LoftStation>& stations, const std::vector<Ogre::Vector2>& shape,
                       bool capFirst, bool capLast) {
    // The index wraps modulo the shape size, so i + 1 at the last point closes the outline.
    // Example: shape point (1,-1) at a station with centre (0,0,5), halfWidth 2 and halfHeight 3
    // gives (2,-3,5).
    auto corner = [&](const LoftStation& station, size_t i) {
        const Ogre::Vector2& p = shape[i % shape.size()];
        return station.centre + Ogre::Vector3(p.x * station.halfWidth, p.y * station.halfHeight, 0.0f);
    };
    for (size_t s = 0; s + 1 < stations.size(); ++s) {
        const LoftStation& from = stations[s];
        const LoftStation& to = stations[s + 1];
        const Ogre::Vector3 middle = (from.centre + to.centre) * 0.5f;
        for (size_t i = 0; i < shape.size(); ++i) {
            const Ogre::Vector3 a = corner(from, i), b = corner(from, i + 1);
            const Ogre::Vector3 c = corner(to, i + 1), d = corner(to, i);
            // Outward: away from the loft's axis at this facet.
            Ogre::Vector3 normal = (c - a).crossProduct(d - b);
            if (normal.squaredLength() < 1e-12f)
                continue;
            normal.normalise();
            // Outward means away from the midpoint of the two station centres, measured at the
            // facet's centre.
            if (normal.dotProduct((a + b + c + d) * 0.25f - middle) < 0.0f)
                normal = -normal;
            const MeshVertex va{a, normal, noUv}, vb{b, normal, noUv}, vc{c, normal, noUv},
                vd{d, normal, noUv};
            // A station with zero half sizes makes that side's corners coincide, so the triangle
            // resting on that side is skipped.
            if ((b - a).squaredLength() > 1e-12f)
                addTriangle(va, vb, vc);
            if ((c - d).squaredLength() > 1e-12f)
                addTriangle(va, vc, vd);
        }
    }
    // Caps are fans around the end station's centre, with the normal pointing from the
    // neighbouring station to the end. Caps need at least two stations, and they are skipped where
    // the end has already shrunk to a point or a line.
    for (int end = 0; end < 2; ++end) {
        if ((end == 0 && !capFirst) || (end == 1 && !capLast))
            continue;
        const LoftStation& station = end == 0 ? stations.front() : stations.back();
        const LoftStation& inner = end == 0 ? stations[1] : stations[stations.size() - 2];
        if (station.halfWidth <= 0.0f || station.halfHeight <= 0.0f)
            continue;
        const Ogre::Vector3 normal = (station.centre - inner.centre).normalisedCopy();
        const MeshVertex centre{station.centre, normal, noUv};
        for (size_t i = 0; i < shape.size(); ++i)
            addTriangle(centre, {corner(station, i), normal, noUv}, {corner(station, i + 1), normal, noUv});
    }
}

void MeshPart::addBox(const Ogre::Vector3& minimum, const Ogre::Vector3& maximum) {
    const Ogre::Vector3 centre = (minimum + maximum) * 0.5f;
    const Ogre::Vector3 half = (maximum - minimum) * 0.5f;
    // A box is a two-station loft along Z with this square as its cross-section, capped at both
    // ends.
    const std::vector<Ogre::Vector2> square = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    addLoft({{Ogre::Vector3(centre.x, centre.y, minimum.z), half.x, half.y},
             {Ogre::Vector3(centre.x, centre.y, maximum.z), half.x, half.y}},
            square, true, true);
}

void MeshPart::addDecal(const Ogre::Vector3& centre, const Ogre::Vector3& normal, const Ogre::Vector3& up,
                        float halfWidth, float halfHeight) {
    const Ogre::Vector3 n = normal.normalisedCopy();
    // v is up with its component along n removed, and u = v x n. Example: n = (0,0,1) and up =
    // (0,1,0) give v = (0,1,0) and u = (1,0,0), so corner 0 lies at centre + (-halfWidth,
    // -halfHeight, 0) with uv (0,1).
    const Ogre::Vector3 v = (up - n * up.dotProduct(n)).normalisedCopy();
    const Ogre::Vector3 u = v.crossProduct(n);
    const Ogre::Vector3 corners[4] = {
        centre - u * halfWidth - v * halfHeight, centre + u * halfWidth - v * halfHeight,
        centre + u * halfWidth + v * halfHeight, centre - u * halfWidth + v * halfHeight};
    const Ogre::Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    addQuad(corners, n, uvs);
}

void MeshPart::append(const MeshPart& other, const Ogre::Quaternion& rotation,
                      const Ogre::Vector3& translation) {
    // Triangles are read through other's indices and added again one by one, so addTriangle
    // re-derives each winding from the turned normals.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        MeshVertex corners[3];
        for (int k = 0; k < 3; ++k) {
            corners[k] = other.vertices[other.indices[i + k]];
            corners[k].position = rotation * corners[k].position + translation;
            corners[k].normal = rotation * corners[k].normal;
        }
        addTriangle(corners[0], corners[1], corners[2]);
    }
}

void MeshPart::mirrorX() {
    // The count is taken first because addTriangle grows indices during the loop; only the
    // triangles that existed before the call are mirrored. Corners are copied before each append.
    // Negating x would flip the winding, but the negated normals let addTriangle wind each copy to
    // face outward again.
    const size_t count = indices.size();
    for (size_t i = 0; i + 2 < count; i += 3) {
        MeshVertex corners[3];
        for (int k = 0; k < 3; ++k) {
            corners[k] = vertices[indices[i + k]];
            corners[k].position.x = -corners[k].position.x;
            corners[k].normal.x = -corners[k].normal.x;
            corners[k].uv.x = 1.0f - corners[k].uv.x; // decals read the right way round from outside
        }
        addTriangle(corners[0], corners[1], corners[2]);
    }
}

void MeshPart::boxMap(float tileSize) {
    for (MeshVertex& vertex : vertices) {
        const Ogre::Vector3 n(std::abs(vertex.normal.x), std::abs(vertex.normal.y),
                              std::abs(vertex.normal.z));
        // The axis with the largest absolute normal component picks the projection plane; ties go
        // to x first, then y. Example: tileSize 5, position (10,4,-6), normal (1,0,0) gives uv
        // (-1.2, -0.8).
        const Ogre::Vector3 p = vertex.position / tileSize;
        if (n.x >= n.y && n.x >= n.z)
            vertex.uv = Ogre::Vector2(p.z, -p.y);
        else if (n.y >= n.z)
            vertex.uv = Ogre::Vector2(p.x, p.z);
        else
            vertex.uv = Ogre::Vector2(p.x, -p.y);
    }
}
