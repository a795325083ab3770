#pragma once

#include <QColor>
#include <QIcon>

namespace widgets {

// The few icons the screens need, drawn as simple line art so they scale and take any colour.
enum class IconName {
    Menu,
    Close,
    Minimize,
    Logout,
    Wifi,
    WifiOff,
    Add,
    Cart,
    People,
    Money,
    Storage,
    Person,
    Lock,
    ArrowBack,
    ChevronLeft,
    ChevronRight,
    Search,
    Mail,
    Calendar,
    Clock,
    Edit,
    Coin,
    Remove,
    AttachMoney,
    Delete,
    Help,
    Computer,
    Reply,
    History,
    Check,
    Badge,
    Phone,
    Error
};

QIcon vectorIcon(IconName name, const QColor& color, int size = 24);

} // namespace widgets
