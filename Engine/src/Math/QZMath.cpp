/*
 * Implements the vector, matrix and transform arithmetic and the seedable random source. Factory
 * functions start from an identity matrix and overwrite only the cells they need; products then
 * chain them, with the right-hand factor acting on a point first. Transform and Transform3D build
 * their matrices this way, scaling, then rotating, then translating. The random functions form one
 * chain, RandFloat to RandFloat01 to QZRand, and share a single generator, so each draw shifts the
 * results of later ones.
 */
#include "QZMath.h"

#include <cmath>
#include <random>

float QZVec2::Length() const { return std::sqrt(x * x + y * y); }

QZVec2 QZVec2::Normalize() const {
    const float length = Length();
    return length > 0.0f ? QZVec2(x / length, y / length) : QZVec2();
}

QZVec2& QZVec2::NormalizeThis() {
    *this = Normalize();
    return *this;
}

// Dividing by the squared length avoids a square root and lets onto have any non-zero length: (3,
// 4) onto (2, 0) gives 6 / 4 = 1.5, hence (3, 0).
QZVec2 QZVec2::Project(const QZVec2& onto) const {
    const float lengthSq = onto.LengthSq();
    return lengthSq > 0.0f ? onto * (Dot(onto) / lengthSq) : QZVec2();
}

QZVec2& QZVec2::FromAngle(float radians) {
    x = std::cos(radians);
    y = std::sin(radians);
    return *this;
}

float QZVec2::GetAngle() const {
    const float angle = std::atan2(y, x);
    // atan2 gives -pi for (-1, -0); keep the range half-open at -pi.
    return angle <= -QZ_PI ? QZ_PI : angle;
}

// Uses two draws, x before y; swapping them would change what a given seed produces.
QZVec2 QZVec2::Random(const QZVec2& min, const QZVec2& max) {
    const float rx = RandFloat(min.x, max.x);
    const float ry = RandFloat(min.y, max.y);
    return {rx, ry};
}

QZMtx33::QZMtx33() : m{1, 0, 0, 0, 1, 0, 0, 0, 1} {}

// Positive angles turn x towards y: a quarter turn takes (1, 0) to (0, 1).
QZMtx33 QZMtx33::RotRad(float radians) {
    QZMtx33 r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0] = c; r.m[1] = -s;
    r.m[3] = s; r.m[4] = c;
    return r;
}

QZMtx33 QZMtx33::Translate(float x, float y) {
    QZMtx33 r;
    r.m[2] = x;
    r.m[5] = y;
    return r;
}

QZMtx33 QZMtx33::Scale(float x, float y) {
    QZMtx33 r;
    r.m[0] = x;
    r.m[4] = y;
    return r;
}

// The sum goes into a separate matrix, so assigning the result back to either operand is fine.
QZMtx33 QZMtx33::operator*(const QZMtx33& o) const {
    QZMtx33 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k) sum += (*this)(i, k) * o(k, j);
            r(i, j) = sum;
        }
    return r;
}

// The bottom row is not read; it is taken to be 0, 0, 1.
QZVec2 QZMtx33::operator*(const QZVec2& p) const {
    return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]};
}

QZMtx44::QZMtx44() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

QZMtx44::QZMtx44(const QZMtx33& a) : QZMtx44() {
    // Column 2 of the 3x3 is its translation, so it lands in column 3 here and leaves the z column
    // as identity.
    m[0] = a.m[0]; m[1] = a.m[1]; m[3] = a.m[2];
    m[4] = a.m[3]; m[5] = a.m[4]; m[7] = a.m[5];
}

QZMtx44 QZMtx44::Translate(float x, float y, float z) {
    QZMtx44 r;
    r.m[3] = x; r.m[7] = y; r.m[11] = z;
    return r;
}

QZMtx44 QZMtx44::Placed(float x, float y, float z, float sx, float sy, float radians) {
    const float c = std::cos(radians), n = std::sin(radians);
    QZMtx44 r;
    r.m[0] = c * sx;
    // Scale acts before the turn, so each column carries one factor: sx in the first, sy in the
    // second.
    r.m[1] = -n * sy;
    r.m[3] = x;
    r.m[4] = n * sx;
    r.m[5] = c * sy;
    r.m[7] = y;
    r.m[11] = z;
    return r;
}

QZMtx44 QZMtx44::Scale(float x, float y, float z) {
    QZMtx44 r;
    r.m[0] = x; r.m[5] = y; r.m[10] = z;
    return r;
}

namespace {
QZMtx44 RotX(float a) {
    QZMtx44 r;
    const float c = std::cos(a), s = std::sin(a);
    r.m[5] = c; r.m[6] = -s; r.m[9] = s; r.m[10] = c;
    return r;
}
QZMtx44 RotY(float a) {
    QZMtx44 r;
    const float c = std::cos(a), s = std::sin(a);
    r.m[0] = c; r.m[2] = s; r.m[8] = -s; r.m[10] = c;
    return r;
}
QZMtx44 RotZ(float a) {
    QZMtx44 r;
    const float c = std::cos(a), s = std::sin(a);
    r.m[0] = c; r.m[1] = -s; r.m[4] = s; r.m[5] = c;
    return r;
}
}  // namespace

// X applied first, then Y, then Z.
QZMtx44 QZMtx44::RotateXYZ(float x, float y, float z) { return RotZ(z) * RotY(y) * RotX(x); }

// Z applied first, then Y, then X.
QZMtx44 QZMtx44::RotateZYX(float x, float y, float z) { return RotX(x) * RotY(y) * RotZ(z); }

QZMtx44 QZMtx44::OrthoProjGL(float width, float height, float nearZ, float farZ) {
    QZMtx44 r;
    r.m[0] = 2.0f / width;
    r.m[5] = 2.0f / height;
    // The view looks down negative z: with near 1 and far 3 these two cells are -1 and -2, so z =
    // -1 maps to -1 and z = -3 to 1.
    r.m[10] = -2.0f / (farZ - nearZ);
    r.m[11] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

QZMtx44 QZMtx44::PerspProj(float fovY, float width, float height, float nearZ, float farZ) {
    QZMtx44 r;
    const float f = 1.0f / std::tan(fovY * 0.5f);
    // A zero height falls back to a square aspect instead of dividing by zero.
    const float aspect = height != 0.0f ? width / height : 1.0f;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farZ + nearZ) / (nearZ - farZ);
    r.m[11] = 2.0f * farZ * nearZ / (nearZ - farZ);
    // Makes w equal to -z for the perspective divide; the identity's 1 in the last cell must
    // therefore be cleared.
    r.m[14] = -1.0f;
    r.m[15] = 0.0f;
    return r;
}

QZMtx44 QZMtx44::operator*(const QZMtx44& o) const {
    QZMtx44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(i, k) * o(k, j);
            r(i, j) = sum;
        }
    return r;
}

QZVec3 QZMtx44::operator*(const QZVec3& p) const {
    const float w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
    QZVec3 r(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
             m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
    // Affine matrices give w = 1 and skip the divide; at w = 0 the undivided coordinates are
    // returned.
    return (w != 0.0f && w != 1.0f) ? r * (1.0f / w) : r;
}

QZMtx33 Transform::GetMatrix() const {
    return QZMtx33::Translate(translation.x, translation.y) * QZMtx33::RotRad(rotation) *
           QZMtx33::Scale(scale.x, scale.y);
}

QZMtx44 Transform3D::GetMatrix() const {
    return QZMtx44::Translate(translation.x, translation.y, translation.z) *
           QZMtx44::RotateXYZ(rotation.x, rotation.y, rotation.z) * QZMtx44::Scale(scale.x, scale.y, scale.z);
}

namespace {
std::mt19937& Generator() {
    // Built on first use with a fixed seed, so runs that never call QZSeedRandom repeat the same
    // sequence.
    static std::mt19937 generator(5489u);
    return generator;
}
}  // namespace

void QZSeedRandom(uint32_t seed) { Generator().seed(seed); }

// Keeps the top 15 of the generator's 32 bits, which gives 0 to 32767.
int QZRand() { return static_cast<int>(Generator()() >> 17); }

// Both ends are reachable: a draw of 32767 gives exactly 1.
float RandFloat01() { return static_cast<float>(QZRand()) / static_cast<float>(QZ_RAND_MAX); }

float RandFloat(float min, float max) { return min + (max - min) * RandFloat01(); }
