/*
 * Builds the materials and templates from which the 3-D wine panels are made. Build fills one
 * DisplayReferences with named background, region and pairing materials and with two templates,
 * each of which calls BuildPanel on the root object it is given. BuildPanel lays out quads and
 * texts through the small helpers above it and keeps pointers to them in the root's ArWineDisplay,
 * through which the contents are reached later. It assigns no materials, and the texts that depend
 * on the wine start empty.
 */
#include "app/scenes/WinePanelLook.h"

#include "app/api/Pictos/PictosManager.h"
#include "app/arcontent/Panels/ArWineDisplay.h"
#include "app/arcontent/Panels/DisplayReferences.h"
#include "app/scenes/Theme.h"
#include "app/scenes/WineSheetView.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene3d/BoxCollider.h"

namespace AppScenes {

namespace {

using Engine::Material;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::WorldText;

// Each layer stands this much nearer the camera than the one under it.
constexpr float Layer = 0.002f;
// Kept free at the card's left and right edges and between its columns.
constexpr float Margin = 0.012f;

// Each call makes a new material, so recolouring one background leaves the others alone.
std::shared_ptr<Material> Card(Engine::Color color) {
    auto material = std::make_shared<Material>(Material::Shader::Panel);
    material->SetColor("color", color);
    material->SetFloat("cornerRadius", 0.12f);
    return material;
}

std::shared_ptr<Material> Picture(const std::shared_ptr<Engine::Texture>& texture) {
    auto material = std::make_shared<Material>(Material::Shader::UnlitTexture);
    material->SetTexture(texture);
    return material;
}

// The renderer comes back without a material. `at` is local to the parent, so a child of a raised
// quad is raised with it.
Engine::MeshRenderer& Quad(SceneObject& parent, const char* name, float width, float height, Vector3 at) {
    SceneObject& object = SceneObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(Engine::Mesh::Quad(width, height));
    return renderer;
}

WorldText& Text(SceneObject& parent, const char* name, float width, float height, Vector3 at,
                WorldText::Style style, std::string text = {}) {
    SceneObject& object = SceneObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& label = object.AddComponent<WorldText>();
    label.width = width;
    label.height = height;
    label.SetStyle(std::move(style));
    label.SetText(std::move(text));
    return label;
}

WorldText::Style Style(const char* family, float size, Engine::Color color,
                       Engine::Render::HorizontalAlign align = Engine::Render::HorizontalAlign::Left) {
    WorldText::Style style;
    style.family = family;
    style.size = size;
    style.color = color;
    style.horizontal = align;
    return style;
}

// The panel: a card with, from the left, the region map, the price (or the mark) over the keeping time, and
// the pairing pictogram; `full` false leaves out the map and the pictogram.
void BuildPanel(SceneObject& root, bool full) {
    auto& panel = root.AddComponent<ArWineDisplay>();
    SceneObject& visible = SceneObject::Create("Visible", &root);
    // The compact card is 0.36 * 0.62 = 0.2232 wide; the height is the same for both.
    const float w = full ? WinePanelLook::Width : WinePanelLook::Width * 0.62f, h = WinePanelLook::Height;
    panel.backgroundMeshRenderer = &Quad(visible, "Fond", w, h, {0, 0, 0});
    const float side = h * 0.62f;
    // These bound the space still free for the texts. On the full card they start at -0.168 and
    // 0.168; the map, 0.0806 square, moves `left` to -0.0754 and the pictogram, about 0.05 square,
    // moves `right` to about 0.106, so the texts get about 0.181, centred on 0.015. On the compact
    // card nothing is taken and they are centred on 0.
    float left = -w / 2 + Margin, right = w / 2 - Margin;
    if (full) {
        panel.mapMeshRenderer = &Quad(visible, "Carte", side, side, {left + side / 2, 0, -Layer});
        left += side + Margin;
        // The caption below is placed from the pictogram's position: 0.044 under 0.012 is -0.032
        // on the card. Its own depth is 0 because its parent already stands one Layer forward.
        const float picto = side * 0.62f;
        panel.accordMeshRenderer =
            &Quad(visible, "Accord", picto, picto, {right - picto / 2, 0.012f, -Layer});
        // The caption belongs to the pictogram, so that a wine without a pairing shows neither.
        Text(panel.accordMeshRenderer->GetSceneObject(), "AccordTitre", picto * 1.6f, 0.03f, {0, -0.044f, 0},
             Style(Theme::TextFamily, 0.017f, Theme::Muted, Engine::Render::HorizontalAlign::Center),
             "Accord");
        right -= picto + Margin;
    }
    const float textWidth = right - left, textX = (left + right) / 2;
    panel.priceText = &Text(visible, "Prix", textWidth, 0.05f, {textX, 0.03f, -Layer},
                            Style(Theme::SemiboldFamily, 0.034f, Theme::Burgundy));
    // The mark takes the same place as the price, so the two would overlap if both were shown. Its
    // title and value hang under one object so that they can be switched together; they share one
    // box, the title to the left and the value to the right.
    SceneObject& mark = SceneObject::Create("Note", &visible);
    mark.GetTransform().SetLocalPosition({textX, 0.03f, -Layer});
    Text(mark, "NoteTitre", textWidth, 0.05f, {0, 0, 0}, Style(Theme::TextFamily, 0.02f, Theme::Muted),
         "Note");
    panel.markText =
        &Text(mark, "NoteValeur", textWidth, 0.05f, {0, 0, 0},
              Style(Theme::SemiboldFamily, 0.034f, Theme::GoldInk, Engine::Render::HorizontalAlign::Right));
    panel.markContainer = &mark;
    Text(visible, "GardeTitre", textWidth, 0.022f, {textX, -0.006f, -Layer},
         Style(Theme::TextFamily, 0.015f, Theme::Muted), "Garde");
    panel.gardeText = &Text(visible, "Garde", textWidth, 0.05f, {textX, -0.038f, -Layer},
                            Style(Theme::TextFamily, 0.016f, Theme::Charcoal));
    // One box covers the whole card, map and pictogram included. It sits on "Visible" and not on
    // the root, so it belongs to the part that is seen.
    auto& collider = visible.AddComponent<Engine::BoxCollider>();
    collider.SetSize({w, h, 0.01f});
}

} // namespace

std::shared_ptr<DisplayReferences> WinePanelLook::Build(const std::filesystem::path& assets) {
    auto refs = std::make_shared<DisplayReferences>();
    refs->backgroundDisplays = {{"Creme", Card(Theme::Cream)},
                                {"Ivoire", Card(Engine::Render::HexColor(0xF1E9DF))},
                                {"Sable", Card(Engine::Render::HexColor(0xF3E7C4))},
                                // The printed catalogue names a panel's background after its wine's colour.
                                {"Rouge", Card(Engine::Render::HexColor(0xF4E6E8))},
                                {"Blanc", Card(Engine::Render::HexColor(0xF6F1DC))},
                                {"Rosé", Card(Engine::Render::HexColor(0xF9E8E3))}};
    // LoadRegionImages has already left out the regions whose picture did not load, so regionImage
    // needs no check here.
    for (auto& region : WineSheetView::LoadRegionImages(assets / "regions"))
        refs->regionDisplays.push_back({region.regionName, Picture(region.regionImage->GetTexture())});
    refs->defaultRegionMaterial = Card(Theme::Divider);
    // Each key is both the picture's name in the "pictos" folder and the name of its entry; a key
    // whose picture does not load gets no entry.
    for (const char* key :
         {"pictoFoodAperitif", "pictoFoodBarbecue", "pictoFoodCheese", "pictoFoodCrustacean",
          "pictoFoodDeliMeat", "pictoFoodDessert", "pictoFoodFish", "pictoFoodRedMeat", "pictoFoodVegetable",
          "pictoFoodWhiteMeat", "pictoFoodWildMeat"})
        if (auto sprite = Pictos::PictosManager::LoadSprite(assets / "pictos", key))
            refs->accordDisplays.push_back({key, Picture(sprite->GetTexture())});
    // The position in this list is the template's number, so a new template belongs at the end.
    refs->templateTypes = {
        Engine::Template("PanneauVin", [](SceneObject& root) { BuildPanel(root, true); }),
        Engine::Template("PanneauCourt", [](SceneObject& root) { BuildPanel(root, false); })};
    return refs;
}

} // namespace AppScenes
