#include "ShipMeshes.h"

#include "ShipDesigns.h"

// Canopy glass shows its reflection once across a canopy of about this size, in world units.
static const float canopyTileSize = 3.0f;

void writeShipMeshes(Ogre::SceneManager* sceneManager, const std::string& directory) {
    for (size_t i = 0; i < shipDesignCount; ++i) {
        const ShipDesign& design = shipDesigns[i];
        const ShipAnchors anchors = anchorsOf(design);
        ShipParts parts(materialPrefixOf(design), sideOf(design).materials);
        design.build(anchors, parts);
        // Plating keeps one size in the world whatever the node's scale.
        const float plateTile = design.panelSize / anchors.nodeScale;
        for (MeshPart* plated : {&parts.hull, &parts.trim, &parts.metal})
            plated->boxMap(plateTile);
        parts.canopy.boxMap(canopyTileSize / anchors.nodeScale);
        exportMesh(sceneManager, parts.sections(), directory, meshFileOf(design));
    }
}
