# Warnings for every target of ours.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Qt targets: no implicit conversions between QString and byte strings.
add_library(quorvel_qt_defaults INTERFACE)
target_compile_definitions(quorvel_qt_defaults INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
