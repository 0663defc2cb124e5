// One flat colour.
//! default _TintColor 1 1 1 1

uniform vec4 _TintColor;

#ifdef VERTEX
void main() {
    gl_Position = ToClip(a_world);
}
#else
void main() {
    o_color = _TintColor;
}
#endif
