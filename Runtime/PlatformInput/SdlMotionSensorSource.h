#pragma once

class MotionSensorSource;

// The system's accelerometer through SDL's sensor interface; null when SDL
// finds none (the usual case on a desktop).
MotionSensorSource* CreateSdlMotionSensorSource();
