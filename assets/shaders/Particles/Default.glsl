// The forms of a particle system, chosen by the normal's x. _Glow moves from covering what lies behind (0)
// to adding light to it (1).
//! blend premultiplied
//! default _Color 1 1 1 1
//! default _Glow 0

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Glow;

VARYING vec2 v_uv;
VARYING vec4 v_color;
flat VARYING int v_form;

#ifdef VERTEX
void main() {
    v_uv = a_uv;
    v_color = Premultiply(a_color * _Color);
    v_form = int(a_normal.x + 0.5);
    gl_Position = ToClip(a_world);
}
#else
const int DOT = 0, GLOW = 1, TRIANGLE = 2, STAR = 3, RING = 4;
const float RING_HALF_WIDTH = 0.04;

// How far a point of the square from -1 to 1 lies inside the form.
float Depth(vec2 p, float pixel) {
    switch (v_form) {
        case DOT:
        case GLOW:
            return 1.0 - length(p);
        case TRIANGLE:
            return 0.5 - max(-p.y, 0.866 * abs(p.x) + 0.5 * p.y);
        case STAR:
            return min(length(1.0 - abs(p)) - 1.0, 1.0 - length(p));
        case RING:
            return max(RING_HALF_WIDTH, pixel) - abs(length(p) - 0.9);
        default:
            return 1.0 - max(abs(p.x), abs(p.y));
    }
}

void main() {
    vec2 p = v_uv * 2.0 - 1.0;
    float pixel = length(dFdx(p));
    float depth = max(Depth(p, pixel), 0.0);
    float coverage = v_form == GLOW ? depth * depth : min(depth / pixel, 1.0);
    o_color = texture(_MainTex, v_uv) * v_color * coverage;
    o_color.a *= 1.0 - _Glow;
}
#endif
