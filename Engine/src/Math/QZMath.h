#pragma once
#include <cstdint>

// The game's own vector, matrix and transform types. Angles are radians; matrices are stored
// row by row with the translation in the last column and go to OpenGL transposed.

constexpr float QZ_PI = 3.14159265358979323846f;

struct QZVec2 {
    float x = 0.0f, y = 0.0f;

    QZVec2() = default;
    QZVec2(float x_, float y_) : x(x_), y(y_) {}
    explicit QZVec2(float s) : x(s), y(s) {}

    QZVec2 operator+(const QZVec2& o) const { return {x + o.x, y + o.y}; }
    QZVec2 operator-(const QZVec2& o) const { return {x - o.x, y - o.y}; }
    QZVec2 operator-() const { return {-x, -y}; }
    QZVec2 operator*(float s) const { return {x * s, y * s}; }
    QZVec2 operator/(float s) const { return {x / s, y / s}; }
    QZVec2& operator+=(const QZVec2& o) { x += o.x; y += o.y; return *this; }
    QZVec2& operator-=(const QZVec2& o) { x -= o.x; y -= o.y; return *this; }
    QZVec2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const QZVec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const QZVec2& o) const { return !(*this == o); }

    float Dot(const QZVec2& o) const { return x * o.x + y * o.y; }
    float Length() const;
    float LengthSq() const { return x * x + y * y; }
    float Distance(const QZVec2& o) const { return (*this - o).Length(); }
    // A zero vector normalises to zero rather than NaN.
    QZVec2 Normalize() const;
    QZVec2& NormalizeThis();
    // Rotated a quarter turn counter-clockwise.
    QZVec2 Perp() const { return {-y, x}; }
    // Projection of this vector onto `onto`; zero when `onto` is zero.
    QZVec2 Project(const QZVec2& onto) const;
    QZVec2& FromAngle(float radians);
    // atan2 in (-pi, pi].
    float GetAngle() const;
    static QZVec2 Random(const QZVec2& min, const QZVec2& max);
};
inline QZVec2 operator*(float s, const QZVec2& v) { return v * s; }

struct QZVec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    QZVec3() = default;
    QZVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    QZVec3(const QZVec2& v, float z_) : x(v.x), y(v.y), z(z_) {}

    QZVec3 operator+(const QZVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    QZVec3 operator-(const QZVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    QZVec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const QZVec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const QZVec3& o) const { return !(*this == o); }
};

struct QZVec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    QZVec4() = default;
    QZVec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const QZVec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

struct QZMtx33 {
    float m[9];  // row-major; identity by default

    QZMtx33();
    static QZMtx33 Identity() { return QZMtx33(); }
    static QZMtx33 RotRad(float radians);
    static QZMtx33 Translate(float x, float y);
    static QZMtx33 Scale(float x, float y);
    QZMtx33 operator*(const QZMtx33& o) const;
    // Transforms a point (translation applied).
    QZVec2 operator*(const QZVec2& p) const;
    float& operator()(int row, int col) { return m[row * 3 + col]; }
    float operator()(int row, int col) const { return m[row * 3 + col]; }
};

struct QZMtx44 {
    float m[16];  // row-major; identity by default; m[3], m[7], m[11] hold the translation

    QZMtx44();
    // The 2D rows and columns are copied; z passes through.
    explicit QZMtx44(const QZMtx33& a);
    static QZMtx44 Identity() { return QZMtx44(); }
    static QZMtx44 Translate(float x, float y, float z);
    static QZMtx44 Scale(float x, float y, float z);
    static QZMtx44 RotateXYZ(float x, float y, float z);
    static QZMtx44 RotateZYX(float x, float y, float z);
    // Translate(x, y, z) * RotateZ(radians) * Scale(sx, sy, 1), written out: the products' other
    // terms are exact zeros, so the result is the same to the bit.
    static QZMtx44 Placed(float x, float y, float z, float sx, float sy, float radians);
    // Maps (-w/2..w/2, -h/2..h/2) to clip space; depth near..far.
    static QZMtx44 OrthoProjGL(float width, float height, float nearZ, float farZ);
    static QZMtx44 PerspProj(float fovY, float width, float height, float nearZ, float farZ);
    QZMtx44 operator*(const QZMtx44& o) const;
    QZVec3 operator*(const QZVec3& p) const;
    float& operator()(int row, int col) { return m[row * 4 + col]; }
    float operator()(int row, int col) const { return m[row * 4 + col]; }
};

struct Transform {
    QZVec2 scale{1.0f, 1.0f};
    QZVec2 translation;
    QZVec3 translationZ;
    float rotation = 0.0f;

    Transform() = default;
    Transform(const QZVec2& translation_, const QZVec2& scale_, float rotation_)
        : scale(scale_), translation(translation_), translationZ(translation_, 0.0f), rotation(rotation_) {}
    // translate * rotate * scale: (+-0.5, +-0.5) maps to the corners of the box.
    QZMtx33 GetMatrix() const;
};

struct Transform3D {
    QZVec3 translation;
    QZVec3 scale{1.0f, 1.0f, 1.0f};
    QZVec3 rotation;

    Transform3D() = default;
    QZMtx44 GetMatrix() const;
};

// One seedable generator serves every random number in the game, so runs can be replayed.
void QZSeedRandom(uint32_t seed);
// 0..32767: the 15-bit range the data's random draws were tuned for.
int QZRand();
constexpr int QZ_RAND_MAX = 32767;
float RandFloat(float min, float max);
float RandFloat01();
