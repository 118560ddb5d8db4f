// The widget's transform, render quad, clipping and drawing.

#include "scenery/Widget.h"

#include "interfaces/Services.h"
#include "interfaces/SceneLayer.h"
#include "data/GameDatabase.h"
#include "interfaces/ISprite.h"
#include "resources/QuadBatch.h"
#include "scene_interfaces/IScene.h"
#include "scenery/WidgetTree.h"

#include <algorithm>
#include <cmath>

namespace VE {

using irr::core::vector2df;

namespace {

constexpr float kDepth = 500.0f;
constexpr int32_t kAlphaTestBlending = 4;

TMatrix3 Translation(float x, float y) {
    TMatrix3 m;
    m.SetTranslation(x, y);
    return m;
}

// M := M x T(x, y), skipped for (0, 0).
void Translate(TMatrix3& m, float x, float y) {
    if (x != 0.0f || y != 0.0f) m *= Translation(x, y);
}

irr::video::S3DVertex2TCoords QuadVertex(float x, float y, float u, float v) {
    irr::video::S3DVertex2TCoords vertex;
    vertex.Pos.set(x, y, kDepth);
    vertex.Normal.set(0, 0, -1);
    vertex.Color = irr::video::SColor(0xFFFFFFFF);
    vertex.TCoords.set(u, v);
    vertex.TCoords2.set(u, v);
    return vertex;
}

// The part of its texture the sprite's picture covers (an atlas sprite's lies anywhere on
// its page); the whole texture without a sprite.
irr::core::rectf TextureRect(const ISprite* sprite) {
    return sprite ? sprite->GetTextureRect() : irr::core::rectf(0.0f, 0.0f, 1.0f, 1.0f);
}

// The texture coordinates of a point of the widget, given as a fraction of its size.
vector2df TexturePoint(const irr::core::rectf& rect, float fractionX, float fractionY) {
    // For the rectangle (0.25, 0.5) to (0.5, 1), the fractions (0.5, 0.5) give 0.25 + 0.5 x 0.25 =
    // 0.375 and 0.5 + 0.5 x 0.5 = 0.75.
    return {rect.UpperLeftCorner.X + fractionX * rect.getWidth(), rect.UpperLeftCorner.Y + fractionY * rect.getHeight()};
}

}  // namespace

// Rebuilds what depends on the widget's place: matrix, screen area, render quad and inverse. The
// results are kept until m_matrixValid is cleared, so a change of position, scale, angle, pivot or
// clip does not reach them before that.
const TMatrix3& CWidget::UpdateMatrix() {
    if (m_matrixValid) return m_worldMatrix;
    const bool scaled = scale.X != 1.0f || scale.Y != 1.0f;
    const bool rotated = std::fabs(angle) > 0.0001f;
    TMatrix3 m;
    // Here the pivot cancels out (-pivot, then position + pivot), so one translation is enough.
    if (!scaled && !rotated) {
        Translate(m, xy.X, xy.Y);
    } else {
        // Moved by -pivot, rotated, scaled along the parent's axes, moved to position + pivot.
        Translate(m, -pivot.X, -pivot.Y);
        if (rotated) {
            TMatrix3 r;
            r.SetRotation(angle);
            m *= r;
        }
        if (scaled) {
            TMatrix3 s;
            s.SetScale(scale.X, scale.Y);
            m *= s;
        }
        // With xy.X 10, pivot.X 50, scale.X 2 and no rotation, local x 0 becomes -50, -100, then
        // -40, while local x 50 lands on 60, just where it would be unscaled.
        Translate(m, xy.X + pivot.X, xy.Y + pivot.Y);
    }
    if (m_parent) {
        // The parent brings its own matrix up to date first. The scene offset is added only at the
        // root, since children receive it through their parent.
        m *= m_parent->UpdateMatrix();
    } else if (m_scene) {
        const vector2df offset = m_scene->GetSceneOffset();
        Translate(m, offset.X, offset.Y);
    }
    m_worldMatrix = m;

    m_screenArea.clear();
    for (const vector2df& point : area) m_screenArea.push_back(m.TransformPoint(point.X, point.Y));

    RebuildRenderQuad(m);
    if (!m_clipWidgetUid.IsNull()) ClipRenderQuad();
    m_matrixValid = true;
    m_inverseMatrix = m.GetInverse();
    return m_worldMatrix;
}

// Keeps the quad twice: the local one supplies texture coordinates and indices, and the loop
// replaces only the positions in the screen copy. Corners run clockwise from the top left, split
// into triangles 0-1-2 and 0-2-3.
void CWidget::RebuildRenderQuad(const TMatrix3& world) {
    const irr::core::rectf rect = TextureRect(QuadPicture());
    const float w = size.X, h = size.Y;
    const float left = rect.UpperLeftCorner.X, top = rect.UpperLeftCorner.Y;
    const float right = rect.LowerRightCorner.X, bottom = rect.LowerRightCorner.Y;
    m_localPolygon.vertices = {QuadVertex(0, 0, left, top), QuadVertex(w, 0, right, top), QuadVertex(w, h, right, bottom),
                               QuadVertex(0, h, left, bottom)};
    m_localPolygon.indices = {0, 1, 2, 0, 2, 3};
    m_localPolygon.CopyTo(m_screenPolygon);
    for (size_t i = 0; i < m_screenPolygon.vertices.size(); ++i) {
        const irr::core::vector3df& local = m_localPolygon.vertices[i].Pos;
        const vector2df screen = world.TransformPoint(local.X, local.Y);
        m_screenPolygon.vertices[i].Pos.set(screen.X, screen.Y, kDepth);
    }
}

// Cuts the quad with the clip widget's screen area as that widget last computed it. If no such
// CWidget is found, the quad stays whole.
void CWidget::ClipRenderQuad() {
    const std::shared_ptr<IWidget> found = Tree().FindWidget(m_clipWidgetUid);
    const CWidget* clip = dynamic_cast<const CWidget*>(found.get());
    if (!clip) return;
    CPolygon outline;
    for (const vector2df& point : clip->m_screenArea) outline.AddVertex(point);
    m_screenPolygon = ClipPolygons(m_screenPolygon, outline);
    // The cut can leave a number of corners other than four, so the indices of the plain quad no
    // longer fit.
    m_screenPolygon.Triangulate();
    // From here the local polygon holds screen positions too, which is why
    // UpdateTextureCoordinates has a separate branch for clipped widgets.
    m_screenPolygon.CopyTo(m_localPolygon);
}

const TMatrix3& CWidget::GetInverseMatrix() {
    if (!m_matrixValid) UpdateMatrix();
    return m_inverseMatrix;
}

irr::core::rectf CWidget::GetScreenBoundingBox() {
    const TCorners corners = GetScreenCorners();
    // Starts as a point at the first corner; a box started at the origin would wrongly take in (0,
    // 0).
    irr::core::rectf box(corners[0], corners[0]);
    for (const TPoint& corner : corners) box.addInternalPoint(corner);
    return box;
}

// Row by row: top left, top right, bottom left, bottom right, unlike the quad's order around the
// edge. Taken from the size, so a clip does not change them.
IWidget::TCorners CWidget::GetScreenCorners() {
    const TMatrix3& m = UpdateMatrix();
    return {m.TransformPoint(0, 0), m.TransformPoint(size.X, 0), m.TransformPoint(0, size.Y),
            m.TransformPoint(size.X, size.Y)};
}

IWidget::TPoint CWidget::GetScreenPos() { return UpdateMatrix().TransformPoint(0, 0); }

IWidget::TPoint CWidget::GetCenter() { return LocalToScreen(size / 2.0f); }

IWidget::TPoint CWidget::PointLocalToScreen(float x, float y) { return UpdateMatrix().TransformPoint(x, y); }

IWidget::TPoint CWidget::LocalToScreen(const vector2df& point) { return PointLocalToScreen(point.X, point.Y); }

IWidget::TPoint CWidget::ScreenToLocal(const vector2df& point) {
    return GetInverseMatrix().TransformPoint(point.X, point.Y);
}

IWidget::TPoint CWidget::PointScreenToLocal(float x, float y) { return ScreenToLocal({x, y}); }

std::vector<IWidget::TPoint> CWidget::GetRenderBox() const {
    std::vector<TPoint> box;
    for (size_t i = 0; i < m_screenPolygon.vertices.size() && i < 4; ++i) {
        const irr::core::vector3df& p = m_screenPolygon.vertices[i].Pos;
        box.emplace_back(p.X, p.Y);
    }
    return box;
}

// Render hands the widget to the host until its time is past this mark: set at 1000 with 500 ms,
// up to and including 1500.
void CWidget::SetRenderAfterUiTimer(uint64_t ms) { m_renderAfterUiUntil = SceneTime() + ms; }

std::shared_ptr<CTextureInfo> CWidget::FindTexture(const GuidT<GUID_TEXTURE>& uid) const {
    CGameDatabase* database = VE::GetDatabase();
    std::shared_ptr<CTextureInfo> definition;
    if (database && !database->textures.TryGet(uid, definition)) database->itemTextures.TryGet(uid, definition);
    return definition;
}

// The uid is recorded even when no definition or sprite is found for it; the previous sprite then
// stays. A null uid takes the sprite away.
void CWidget::SetImage(const GuidT<GUID_TEXTURE>& uid) {
    img = uid;
    if (uid.IsNull()) {
        SetMainSprite(nullptr);
        return;
    }
    m_mainTexture = FindTexture(uid);
    if (!m_mainTexture) return;
    // A small picture comes from the scene's shared pages; any other through the database's
    // sprite maker, the definition's CreateSprite.
    std::shared_ptr<ISprite> sprite = m_scene ? m_scene->MakePackedSprite(*m_mainTexture) : nullptr;
    // A definition was found, and FindTexture finds one only with a database, so the database
    // pointer is not null here.
    if (!sprite) sprite = VE::GetDatabase()->MakeSprite(m_mainTexture);
    if (!sprite) return;
    if (m_mainTexture->format == Generated::Format::Jpg24) sprite->SetBlending(int32_t(EBlendingMode::Disable));
    SetMainSprite(std::move(sprite));
}

void CWidget::SetMainSprite(std::shared_ptr<ISprite> sprite) {
    m_mainSprite = std::move(sprite);
    FollowPicture();
}

void CWidget::SetRollImage(const GuidT<GUID_TEXTURE>& uid) {
    rollimg = uid;
    CGameDatabase* database = VE::GetDatabase();
    if (!database) return;
    database->textures.TryGet(uid, m_rollTexture);
    if (!m_rollTexture) return;
    m_rollSprite = database->MakeSprite(m_rollTexture);
    FollowPicture();
}

void CWidget::FollowPicture() {
    // Before the first rebuild there is no quad: the rebuild takes the picture's extent. A
    // full rebuild here would also apply a pending clip, click area or position ahead of time.
    if (m_matrixValid) UpdateTextureCoordinates(QuadPicture());
}

// The first widget of that name is remembered by uid, not by pointer, so it may disappear later.
// Updating it here gives it a current screen area to clip with; this widget's own quad is cut at
// its next rebuild.
void CWidget::SetClipWidget(const std::string& name) {
    std::vector<IWidget*> found;
    Tree().FindWidgetsByName(name, found);
    CWidget* clip = found.empty() ? nullptr : dynamic_cast<CWidget*>(found.front());
    if (!clip) return;
    m_clipWidgetUid = clip->uid;
    clip->UpdateMatrix();
}

// The widget's own scene does not count as foreign: widgets of an open dialog still react, unless
// another scene's message box is in the popup layer.
bool CWidget::ForeignModalSceneOpen() const {
    const IScene* popup = VE::GetScene(EApplicationSceneLayer::POPUPS);
    if (popup && popup->IsMessageBox() && popup != m_scene) return true;
    const IScene* dialog = VE::GetScene(EApplicationSceneLayer::DIALOG);
    return dialog && dialog != m_scene;
}

bool CWidget::BilinearFilteringWanted() const {
    IWidgetHost* host = GetWidgetHost();
    // A scaled picture is filtered whatever the widget's mode, even Off.
    if (host && host->IsPictureScaled()) return true;
    switch (tex_filter) {
    case ETextureFilteringMode::On:
        return true;
    case ETextureFilteringMode::Auto:
        // In Auto mode a widget goes unfiltered only when it is still, at scale 1, unrotated and
        // the full-screen option is off.
        if ((host && host->GetFullScreenOption()) || IsAnimated()) return true;
        return !(std::fabs(GetScaleX() - 1.0f) <= 0.000001f && std::fabs(GetScaleY() - 1.0f) <= 0.000001f &&
                 std::fabs(angle) <= 0.000001f);
    default:
        return false;
    }
}

// Alpha 253 to 255 counts as opaque: a Normal widget gets the alpha test at 253 and its own mode
// at 252. Lighten, Darken and Disable are kept at any alpha.
int32_t CWidget::DrawBlending(uint8_t alpha) const {
    const bool ownBlending =
        blend == EBlendingMode::Lighten || blend == EBlendingMode::Darken || blend == EBlendingMode::Disable;
    return alpha >= 253 && !ownBlending ? kAlphaTestBlending : int32_t(blend);
}

// A Distort animator replaces the widget's own quad at any time, a Sequencer only from its start:
// with start 2000, Render still draws the quad at 1999 but not at 2000. Other types leave it on.
bool CWidget::DrawnByRenderAnimator(uint64_t sceneTime) const {
    for (const std::shared_ptr<IWidgetAnimator>& animator : m_activeRenderAnimators) {
        if (!animator) continue;
        const EAnimatorType type = animator->GetAnimatorType();
        if (type == EAnimatorType::Distort) return true;
        if (type == EAnimatorType::Sequencer && animator->GetStart() <= sceneTime) return true;
    }
    return false;
}

// Refits the existing quad to the picture's texture rectangle and leaves its positions alone.
void CWidget::UpdateTextureCoordinates(const ISprite* picture) {
    const irr::core::rectf rect = TextureRect(picture);
    std::vector<irr::video::S3DVertex2TCoords>& vertices = m_screenPolygon.vertices;
    if (!m_clipWidgetUid.IsNull()) {
        // Axis-aligned between the screen positions of the local corners.
        const TPoint tl = LocalToScreen({0, 0}), br = LocalToScreen(size);
        // With the corners at x 100 and 300, a vertex cut at 150 gets the fraction 0.25. A zero
        // width or height gives 0 instead of a division by zero.
        const float width = br.X - tl.X, height = br.Y - tl.Y;
        for (irr::video::S3DVertex2TCoords& vertex : vertices) {
            const vector2df uv = TexturePoint(rect, width != 0 ? (vertex.Pos.X - tl.X) / width : 0,
                                              height != 0 ? (vertex.Pos.Y - tl.Y) / height : 0);
            vertex.TCoords = uv;
            vertex.TCoords2 = uv;
        }
        return;
    }
    for (size_t i = 0; i < vertices.size() && i < m_localPolygon.vertices.size(); ++i) {
        const irr::core::vector3df& local = m_localPolygon.vertices[i].Pos;
        const vector2df uv =
            TexturePoint(rect, size.X != 0 ? local.X / size.X : 0, size.Y != 0 ? local.Y / size.Y : 0);
        vertices[i].TCoords = uv;
        vertices[i].TCoords2 = uv;
    }
}

void CWidget::Render(uint64_t time) {
    IWidgetHost* host = GetWidgetHost();
    if (!host) return;
    // Time 0 draws at once even when a delay is set, and is passed on to the children. A delayed
    // widget returns before its children, so the whole subtree waits with it.
    if (time != 0 && (m_renderAfterUiUntil >= time || m_renderAfterUi)) {
        host->RenderAfterUi(*this);
        return;
    }
    // The quads of the whole subtree go to the driver in as few calls as the pictures allow.
    CQuadBatch::TScope batch;
    const uint64_t sceneTime = SceneTime();

    UpdateMatrix();
    const vector2df mouse = host->GetMousePos();
    const bool pointed = InScreenArea(mouse.X, mouse.Y, false);
    const bool clickable = GetClickable();
    const bool visible = GetVisible();
    const uint8_t alpha = GetAlpha();
    const bool rolled = pointed && clickable && !host->IsMouseBusy() && !ForeignModalSceneOpen();
    ISprite* picture = rolled && m_rollSprite ? m_rollSprite.get() : m_mainSprite.get();

    // Runs for an invisible widget too, so its render animators still advance and end.
    RunRenderAnimators(true, sceneTime);
    if (visible && alpha > 2) {
        if (picture && !m_screenPolygon.vertices.empty()) {
            if (m_parent && i_tex_filter) tex_filter = m_parent->tex_filter;
            const bool filtered = BilinearFilteringWanted();
            picture->SetBilinearFilter(filtered);
            OnPreDraw();
            const int32_t blending = DrawBlending(alpha);
            const bool drawnHere = !DrawnByRenderAnimator(sceneTime);
            // Where blending at full vertex alpha draws the same pixels as the alpha test (which
            // ignores the vertex alpha), opaque widgets share the material of the translucent
            // ones, so that consecutive widgets on one texture become one draw call.
            const bool blendedLikeTest =
                drawnHere && blending == kAlphaTestBlending && picture->BlendsLikeAlphaTest(filtered);
            picture->SetBlending(blendedLikeTest ? int32_t(EBlendingMode::Normal) : blending);
            if (drawnHere) {
                // The alpha test ignores vertex alpha, so 253 and 254 are raised to 255 to give
                // the same pixels when blended.
                const irr::video::SColor colour(blendedLikeTest ? 255 : alpha, rgba.red, rgba.green, rgba.blue);
                // The main and roll sprites may cover different texture rectangles, so the quad
                // must follow whichever is shown. Without a roll sprite or clip, the coordinates
                // from the rebuild or FollowPicture still hold.
                if (!m_clipWidgetUid.IsNull() || m_rollSprite) UpdateTextureCoordinates(picture);
                m_screenPolygon.SetVertexColor(colour);
                // A widget clipped away entirely has no indices and is not drawn. The last
                // argument counts triangles: 6 indices make 2.
                if (!m_screenPolygon.indices.empty())
                    picture->DrawVertices(m_screenPolygon.vertices.data(), uint32_t(m_screenPolygon.vertices.size()),
                                          m_screenPolygon.indices.data(), uint32_t(m_screenPolygon.indices.size() / 3));
            }
        }
        DrawContent();
    }
    RunRenderAnimators(false, sceneTime);

    if ((rolled || cursor == "care") && !cursor.empty() && clickable) host->SetCursorName(cursor, this);
    // Looser than rolled: a busy mouse or a foreign modal scene does not prevent the hover.
    if (pointed && visible && clickable && !ignoremmov && m_scene &&
        m_scene->scenetype != Generated::SceneType::Tutorial)
        host->SetHoverWidget(*this);

    // Invisibility hides the whole subtree, whereas an alpha of 2 or less skips only this widget's
    // own picture and content.
    if (!visible) return;
    // By index: a child's scripts may change the list.
    for (size_t i = 0; i < children.size(); ++i) children[i]->Render(time);
}

}  // namespace VE
