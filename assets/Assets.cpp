// The pictures, the hit sound and the icon reach the program through the
// resources compiled into this library; there is no code of its own here.
