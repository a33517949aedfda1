# The shared blocks are defined with the device table (device/device.cpp).
