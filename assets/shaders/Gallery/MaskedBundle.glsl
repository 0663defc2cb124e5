// A picture in full colour, cut off at the edge of its bundle card. A UV is the vertex's place on the card.
//! smooth-edges

uniform vec2 _CardSize;
uniform float _CornerRadius;

VARYING vec4 v_color;
VARYING vec2 v_place;

#ifdef VERTEX
void main() {
    v_color = a_color;
    v_place = a_uv;
    gl_Position = ToClip(a_world);
}
#else
void main() {
    vec2 pastCorner = abs(v_place) - _CardSize / 2.0 + _CornerRadius;
    float inside = _CornerRadius - length(max(pastCorner, 0.0));
    o_color = vec4(v_color.rgb, v_color.a * clamp(inside / _PixelSize + 0.5, 0.0, 1.0));
}
#endif
