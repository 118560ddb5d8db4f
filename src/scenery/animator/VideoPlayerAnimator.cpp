/*
 * Plays a video on a widget by copying decoded pictures into a texture of its own and drawing that
 * as a quad. Attach loads the file, opens the stream and makes the texture; Update paces NextFrame
 * by the frame period and draws whatever the texture holds. m_framePending is set once a picture
 * is decoded and cleared when CopyFrame has put it into the texture; while it is set, NextFrame
 * takes no further packet.
 */
#include "scenery/animator/VideoPlayerAnimator.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "interfaces/IResourcePack.h"
#include "resources/SpriteStandalone.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/animator/YuvConversion.h"

#include <algorithm>

namespace VE {

namespace {

constexpr uint8_t kMinShownAlpha = 5;
constexpr float kDepth = 500.0f;

}  // namespace

CVideoPlayerAnimator::CVideoPlayerAnimator(const TPathTemplate& path, int32_t play) : m_path(path), m_play(play) {}

CVideoPlayerAnimator::~CVideoPlayerAnimator() = default;

void CVideoPlayerAnimator::Attach(IWidget* widget) {
    m_target = widget;
    TResourceBuffer bytes;
    uint32_t size = 0;
    if (IResourcePack* pack = GetResourcePack()) pack->GetResource(m_path, bytes, size);
    // Without a buffer the size is passed as 0, so a file that was not loaded ends in the error
    // entry below.
    m_stream.Open(bytes.get(), bytes ? size : 0);
    if (!m_stream.HasStream()) {
        GetAppLog().BeginError() << "VideoPlayer: no Theora video to play in " << m_path.GetString();
        return;
    }
    m_lastFrameTime = 0;
    m_framePending = false;
    const uint32_t width = m_stream.GetWidth(), height = m_stream.GetHeight();
    m_frame = std::make_unique<CSpriteStandalone>("VideoPlayer_Frame", m_path.GetString(), width, height);
    m_frame->SetSourceRect(0, 0, int32_t(width), int32_t(height));
    m_framePeriod = m_stream.GetFramePeriod();
}

void CVideoPlayerAnimator::NextFrame() {
    if (!m_stream.HasStream() || m_play == 0 || m_framePending) return;
    if (m_stream.DecodeNextPacket()) {
        if (!m_stream.HasPicture()) return;  // nothing decoded yet to show
        m_framePending = true;
        // CopyFrame clears the pending flag, so it must be set before this call.
        CopyFrame();
    } else if (m_play == 1) {
        m_play = 0;
    }
}

void CVideoPlayerAnimator::CopyFrame() {
    yuv_buffer picture;
    if (!ReadPicture(picture)) {
        GetAppLog().BeginError() << "VideoPlayer.CopyFrame: Decode YUV error";
        QuitWithFailure();
        return;
    }
    if (!m_frame || !m_frame->IsValid()) return;
    irr::video::ITexture* texture = m_frame->GetTexture();
    auto* pixels = static_cast<uint8_t*>(texture->lock());
    if (!pixels) return;
    const irr::core::dimension2du size = texture->getSize();
    // The smaller of picture and texture limits the copy, which keeps the writes inside the locked
    // texture.
    const uint32_t width = std::min(m_stream.GetWidth(), size.Width);
    const uint32_t height = std::min(m_stream.GetHeight(), size.Height);
    ConvertYuvToBgra(picture, width, height, pixels, texture->getPitch());
    texture->unlock();
    m_framePending = false;
}

bool CVideoPlayerAnimator::Update(uint64_t now) {
    if (!m_stream.HasStream() || !m_target) return true;
    // At most one packet per update, and the next period counts from now: with a 40 ms period and
    // updates every 50 ms the video runs at 50 ms a frame and does not catch up.
    if (now >= m_lastFrameTime + m_framePeriod) {
        m_lastFrameTime = now;
        NextFrame();
    }
    const IWidget::TCorners corners = m_target->GetScreenCorners();
    const uint32_t alpha = m_target->GetAlpha();
    // Decoding is done by now, so the video also moves on under a widget too faint to draw.
    if (alpha >= kMinShownAlpha && m_frame) {
        const auto at = [&](size_t i) { return irr::core::vector3df(corners[i].X, corners[i].Y, kDepth); };
        // Corners come (0, 0), (w, 0), (0, h), (w, h); the quad wants them clockwise.
        m_frame->DrawQuad(irr::video::SColor((alpha << 24) | 0xFFFFFFu), at(0), at(1), at(3), at(2));
    }
    return true;
}

}  // namespace VE
