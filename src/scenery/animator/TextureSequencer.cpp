/*
 * Looks up the numbered frames of a sequence, steps through them by scene time and draws one or
 * two of them on the widget's corners. Attach fills the frame list and takes the first step;
 * Update then calls Advance when the shown frame's delay has passed. The two share the shown and
 * the next index: Advance moves next into shown and picks a new next, and the cross-fade leads
 * from one to the other.
 */
#include "scenery/animator/TextureSequencer.h"

#include "interfaces/Services.h"
#include "core/FloatConversion.h"
#include "data/TextureSprites.h"
#include "interfaces/ISprite.h"
#include "scene_interfaces/IWidget.h"

#include <algorithm>
#include <cstdio>

namespace VE {

namespace {

constexpr float kDefaultFramerate = 15.0f;
constexpr int32_t kLastFrameNumber = 99;
// Drawing stops below this widget alpha, and a cross-faded frame at or below it.
constexpr uint32_t kMinAlpha = 5;

// 1000 / the rate, truncated: 66 ms at 15 frames per second. 0 means the default rate; a
// negative or NaN rate (scripts only) gets it too.
uint64_t FrameTime(float framerate) {
    // Written as a negated test because a greater-than comparison with NaN is false, which sends
    // NaN this way too.
    if (!(framerate > 0.0f)) framerate = kDefaultFramerate;
    return TruncatedUInt64(double(1000.0f / framerate));
}

}  // namespace

CTextureSequencer::CTextureSequencer(const TSequencerParams& params)
    : m_path(params.path),
      m_loop(params.loop),
      m_forward(params.forward),
      m_pingpong(params.pingpong),
      m_shown(params.start),
      m_next(params.start),
      m_endTime(params.endTime),
      m_frameTime(FrameTime(params.framerate)),
      m_delays(params.delays),
      m_playing(params.playing),
      m_smooth(params.smooth),
      m_smoothPart(params.smooth_part),
      m_leaveLast(params.leave_last) {
    animatortype = EAnimatorType::Sequencer;
    start = params.startTime;
}

void CTextureSequencer::Attach(IWidget* widget) {
    m_target = widget;
    const std::string& pattern = m_path.GetString();
    const size_t mark = pattern.find("##");
    for (int32_t n = 1; n <= kLastFrameNumber; ++n) {
        std::string name = pattern;
        if (mark != std::string::npos) {
            // Room for two digits and the terminator, which is why the numbers stop at 99.
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02d", int(n));
            name.replace(mark, 2, digits);
        }
        std::shared_ptr<ISprite> frame = GetTextureSprite(TPathTemplate(name));
        // The first number without a texture ends the list: if 08 is missing, 01 to 07 are kept
        // and 09 is not looked for.
        if (!frame) break;
        m_frames.push_back(std::move(frame));
        UpdateSound();
        // A pattern without "##" names a single picture, not 99 copies of it.
        if (mark == std::string::npos) break;
    }
    // A backward run enters from the end of the list, whatever start index was given.
    if (!m_forward) m_next = int32_t(m_frames.size());
    Advance();
}

// At either end ping-pong is tested before looping and so wins over it. The end frame is not
// repeated on the way back: three frames run 0, 1, 2, 1, 0, 1.
void CTextureSequencer::Advance() {
    if (!m_playing) return;
    const int32_t count = int32_t(m_frames.size());
    m_shown = m_next;
    if (m_forward) {
        m_next = m_shown + 1;
        if (m_next < count) return;
        if (m_pingpong) {
            m_forward = false;
            m_next = count - 2;
            return;
        }
        if (m_loop) {
            m_next = 0;
            return;
        }
    } else {
        m_next = m_shown - 1;
        if (m_next >= 0) return;
        if (m_pingpong) {
            m_forward = true;
            m_next = 1;
            return;
        }
        if (m_loop) {
            m_next = count - 1;
            return;
        }
    }
    // With neither ping-pong nor loop the run stops here. The update that made this step still
    // draws the frame in full, because fading out needs m_playing; the following update ends the
    // run or, with m_leaveLast, goes on drawing it.
    m_playing = false;
    m_next = m_shown;
}

uint64_t CTextureSequencer::GetFrameDelay(int32_t index) const {
    return index >= 0 && size_t(index) < m_delays.size() ? m_delays[size_t(index)] : m_frameTime;
}

// The indices may lie outside the frames, for example when no texture was found; null then makes
// DrawFrame draw nothing.
ISprite* CTextureSequencer::FrameAt(int32_t index) const {
    return index >= 0 && size_t(index) < m_frames.size() ? m_frames[size_t(index)].get() : nullptr;
}

void CTextureSequencer::DrawFrame(int32_t index, uint32_t alpha,
                                  const std::array<irr::core::vector2df, 4>& corners) const {
    ISprite* frame = FrameAt(index);
    if (!frame) return;
    const auto at = [&](size_t i) { return irr::core::vector3df(corners[i].X, corners[i].Y, 500.0f); };
    // Corners come (0, 0), (w, 0), (0, h), (w, h); the quad wants them clockwise.
    frame->DrawQuad(irr::video::SColor((alpha << 24) | 0xFFFFFFu), at(0), at(1), at(3), at(2));
}

bool CTextureSequencer::Update(uint64_t now) {
    if (!m_target) return false;
    // The end time binds only a sequence that does not loop; with the default of 0 such a one is
    // over at its first update.
    const bool active = (now < m_endTime || m_loop) && m_playing;
    if (!active) {
        if (!m_leaveLast) return false;
        const uint32_t alpha = m_target->GetAlpha();
        if (alpha >= kMinAlpha) DrawFrame(m_shown, alpha, m_target->GetScreenCorners());
        return true;
    }
    if (now < start) return true;

    uint64_t elapsed = now - m_lastChange;
    uint64_t delay = GetFrameDelay(m_shown);
    // At most one step per update, and the new delay counts from now: with 66 ms frames and
    // updates 100 ms apart, each update steps once and the lag is not made up.
    if (elapsed >= delay) {
        Advance();
        m_lastChange = now;
        // The frame now shown may have its own delay, so the fade below must use that one.
        delay = GetFrameDelay(m_shown);
        elapsed = 0;
    }
    const IWidget::TCorners corners = m_target->GetScreenCorners();
    const uint32_t alpha = m_target->GetAlpha();
    // Tested after the step, so the sequence keeps running while the widget is too faint to draw.
    if (alpha < kMinAlpha) return true;
    if (!m_smooth) {
        DrawFrame(m_shown, alpha, corners);
        return true;
    }
    const float progress = delay < 16 || m_shown == m_next ? 1.0f : std::min(float(elapsed) / float(delay), 1.0f);
    // The shown frame fades out from c1 on, the next fades in from the earlier c3, so that they
    // overlap. With a smooth part of 0.9 these are 0.9 and 0.675: at 95 of 100 ms the shown frame
    // has 127 of 255 and the next 215.
    const float c1 = m_smoothPart, c2 = 1.0f - c1, c3 = 0.75f * m_smoothPart, c4 = 1.0f - c3;
    const uint32_t fadeOut =
        progress > c1 && m_playing ? TruncatedLowByte(255.0f - (progress - c1) * 255.0f / c2) : 255u;
    // Divided by 256, so a full frame on a widget of alpha 255 is drawn at 254.
    const uint32_t shownAlpha = fadeOut * alpha / 256;
    if (shownAlpha > kMinAlpha) DrawFrame(m_shown, shownAlpha, corners);
    const uint32_t fadeIn = progress > c3 ? TruncatedLowByte(255.0f * (progress - c3) / c4) : 0u;
    const uint32_t nextAlpha = fadeIn * alpha / 256;
    if (m_next != m_shown && m_playing && nextAlpha > kMinAlpha) DrawFrame(m_next, nextAlpha, corners);
    return true;
}

}  // namespace VE
