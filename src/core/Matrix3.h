#pragma once
// 3 x 3 float matrix in row-major order (m[3r + c]). Points are row vectors (x, y, 1)
// multiplied from the left; widgets build their world transforms from it.

#include <vector2d.h>

#include <cmath>

namespace VE {

struct TMatrix3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    void SetIdentity() { Set(1, 0, 0, 0, 1, 0, 0, 0, 1); }
    void SetScale(float sx, float sy) { Set(sx, 0, 0, 0, sy, 0, 0, 0, 1); }
    void SetTranslation(float tx, float ty) { Set(1, 0, 0, 0, 1, 0, tx, ty, 1); }
    void SetRotation(float radians) {
        const float c = std::cos(radians), s = std::sin(radians);
        Set(c, s, 0, -s, c, 0, 0, 0, 1);
    }
    // Self on the left: a point goes through this matrix first, then the other.
    TMatrix3& operator*=(const TMatrix3& other) {
        float result[9];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                result[3 * r + c] = m[3 * r] * other.m[c] + m[3 * r + 1] * other.m[3 + c] + m[3 * r + 2] * other.m[6 + c];
        for (int i = 0; i < 9; ++i) m[i] = result[i];
        return *this;
    }
    irr::core::vector2df TransformPoint(float x, float y) const {
        return {x * m[0] + y * m[3] + m[6], x * m[1] + y * m[4] + m[7]};
    }
    // By the adjugate; the identity when |determinant| <= 0.00001 (a scale of 0).
    TMatrix3 GetInverse() const {
        const float c0 = m[4] * m[8] - m[5] * m[7], c1 = m[5] * m[6] - m[3] * m[8], c2 = m[3] * m[7] - m[4] * m[6];
        const float det = m[0] * c0 + m[1] * c1 + m[2] * c2;
        TMatrix3 inverse;
        if (std::fabs(det) <= 0.00001f) return inverse;
        const float f = 1.0f / det;
        inverse.Set(c0 * f, (m[2] * m[7] - m[1] * m[8]) * f, (m[1] * m[5] - m[2] * m[4]) * f,
                    c1 * f, (m[0] * m[8] - m[2] * m[6]) * f, (m[2] * m[3] - m[0] * m[5]) * f,
                    c2 * f, (m[1] * m[6] - m[0] * m[7]) * f, (m[0] * m[4] - m[1] * m[3]) * f);
        return inverse;
    }

private:
    void Set(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
        m[0] = a, m[1] = b, m[2] = c, m[3] = d, m[4] = e, m[5] = f, m[6] = g, m[7] = h, m[8] = i;
    }
};

}  // namespace VE
