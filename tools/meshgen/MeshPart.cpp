#include "MeshPart.h"

static const Ogre::Vector2 noUv(0.0f, 0.0f);

void MeshPart::addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    const Ogre::uint32 first = static_cast<Ogre::uint32>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    // Wind toward the intended normal, whatever order the caller listed the corners in.
    const Ogre::Vector3 faceNormal = (b.position - a.position).crossProduct(c.position - a.position);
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
        Ogre::Vector3 normal = (p1 - p0).crossProduct(faceNormal).normalisedCopy();
        if (normal.dotProduct((p0 + p1) * 0.5f - centre) < 0.0f)
            normal = -normal;
        const Ogre::Vector3 corners[4] = {p0 - halfThickness, p1 - halfThickness, p1 + halfThickness,
                                          p0 + halfThickness};
        const Ogre::Vector2 uvs[4] = {noUv, noUv, noUv, noUv};
        addQuad(corners, normal, uvs);
    }
}

void MeshPart::transform(const Ogre::Quaternion& rotation, const Ogre::Vector3& translation) {
    for (MeshVertex& vertex : vertices) {
        vertex.position = rotation * vertex.position + translation;
        vertex.normal = rotation * vertex.normal;
    }
}

void exportMesh(Ogre::SceneManager* sceneManager, const std::vector<MeshPart>& parts,
                const std::string& directory, const std::string& fileName) {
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
    Ogre::MeshPtr mesh = object->convertToMesh(fileName);
    Ogre::MeshSerializer().exportMesh(mesh.get(), directory + "/" + fileName);
    Ogre::MeshManager::getSingleton().remove(mesh);
    sceneManager->destroyManualObject(object);
}
